#include "platform/grid/selectserver.h"

#include "platform/sql/sqlselect.h"

#include <algorithm>

namespace pr::grid {

SelectServer::SelectServer(std::shared_ptr<pr::sql::SqlSelect> select)
    : owned_(std::move(select)), select_(owned_.get())
{
}

SelectServer::SelectServer(pr::sql::SqlSelect* select) : select_(select) {}

int SelectServer::rowCount() const
{
    return select_ ? select_->rowCount() : 0;
}

int SelectServer::fieldCount() const
{
    return select_ ? select_->columnCount() : 0;
}

QString SelectServer::fieldName(int field) const
{
    if (!select_ || field < 0 || field >= select_->columnCount())
        return {};
    return select_->columnNames().at(field);
}

int SelectServer::fieldIndex(QStringView name) const
{
    return select_ ? select_->columnIndex(name.trimmed()) : -1;
}

// The select reads only its current row: step onto the wanted row and back,
// so the window's position survives the drawing.
QVariant SelectServer::value(int row, int field) const
{
    if (!select_ || row < 0 || row >= select_->rowCount())
        return {};
    const int kept = select_->recNo();
    if (kept == row + 1)
        return select_->value(field);
    select_->goTo(row + 1);
    QVariant v = select_->value(field);
    setRecNoOf(kept);
    return v;
}

int SelectServer::recNo() const
{
    return select_ ? select_->recNo() : 0;
}

void SelectServer::setRecNo(int recNo)
{
    setRecNoOf(recNo);
}

void SelectServer::setRecNoOf(int recNo) const
{
    if (!select_)
        return;
    const int n = select_->rowCount();
    recNo = std::clamp(recNo, 0, n + 1);
    if (select_->goTo(recNo))
        return;
    // Before the first or past the last row: from the top, one step beyond.
    select_->goTop();
    select_->skip(recNo - 1);
}

} // namespace pr::grid
