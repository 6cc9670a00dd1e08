#pragma once
// A cached select as a grid's source, read only. The select's current row
// and the grid's selected row are one: the grid moves the select when the
// user picks a row, and follows the select after the window moved it
// (Grid::refresh).

#include "platform/grid/dataserver.h"

#include <memory>

namespace pr::sql { class SqlSelect; }

namespace pr::grid {

class SelectServer : public DataServer {
public:
    // Shares the select with the window that executed it.
    explicit SelectServer(std::shared_ptr<pr::sql::SqlSelect> select);
    // The window keeps the select alive as long as the grid uses it.
    explicit SelectServer(pr::sql::SqlSelect* select);

    int rowCount() const override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    int fieldIndex(QStringView name) const override;
    QVariant value(int row, int field) const override;
    int recNo() const override;
    void setRecNo(int recNo) override;

    pr::sql::SqlSelect* select() const { return select_; }

private:
    void setRecNoOf(int recNo) const;

    std::shared_ptr<pr::sql::SqlSelect> owned_;
    pr::sql::SqlSelect* select_;
};

} // namespace pr::grid
