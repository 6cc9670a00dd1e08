/*
 * Edits one row of the TlacLibrary table in a modal dialog. The constructor builds the form and,
 * for a non-empty id, fills it through loadTlacLibraryRow. BTNOK writes the four fields back as an
 * insert or an update in its own SQL_MICRO transaction. A new row gets a timestamp from
 * PRIDEL_SQL_TIMESTAMP as its id, which is kept in m_id after a successful save so id() reports
 * it. After the commit, the owner's REFRESOKNA slot is invoked by name and the dialog closes as
 * accepted.
 */
#include "budget/reports/d_tlaclibrary.h"

#include "budget/reports/tlaclibrary.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/promptservice.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace pr::budget {

D_TLACLIBRARY::D_TLACLIBRARY(QWidget* owner, const QString& id) : QDialog(owner), m_id(id)
{
    setObjectName(QStringLiteral("D_TLACLIBRARY"));
    setWindowTitle(QStringLiteral("Tlačová knižnica - zmena"));
    auto* group = new QGroupBox(QStringLiteral("Zadajte hodnoty"), this);
    auto* form = new QFormLayout(group);
    m_popis = edit("POPIS", 100);
    m_umiestnenie = edit("UMIESTNENIE", 80);
    m_program = edit("PROGRAM", 20);
    m_druhposty = edit("DRUHPOSTY", 100);
    // DRUHPOSTY is loaded and saved but hidden and left out of the form, so its stored value
    // passes through an update unchanged.
    m_druhposty->hide();
    form->addRow(QStringLiteral("Popis"), m_popis);
    form->addRow(QStringLiteral("Umiestnenie"), m_umiestnenie);
    form->addRow(QStringLiteral("Program"), m_program);
    auto* ok = new QPushButton(QStringLiteral("Potvrď"), this);
    ok->setObjectName(QStringLiteral("BTNOK"));
    auto* navrat = new QPushButton(QStringLiteral("Návrat"), this);
    navrat->setObjectName(QStringLiteral("BTNNAVRAT"));
    // Keeps Enter pressed in an edit from triggering Návrat.
    navrat->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &D_TLACLIBRARY::BTNOK);
    connect(navrat, &QPushButton::clicked, this, &D_TLACLIBRARY::BTNNAVRAT);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(navrat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(560, 200);

    // A new row starts with empty fields, and nothing is read.
    if (m_id.isEmpty())
        return;
    TlacLibraryRow row;
    QString error;
    // A failed load leaves the fields empty and the dialog open; an error box appears only when
    // the loader returned an error text.
    if (!loadTlacLibraryRow(m_id, row, &error)) {
        if (!error.isEmpty())
            pr::ui::errorBox(windowTitle(), QStringLiteral("oSelect:Status:Description ") + error, this);
        return;
    }
    m_popis->setText(row.popis);
    m_umiestnenie->setText(row.umiestnenie);
    m_druhposty->setText(row.druhposty);
    m_program->setText(row.program);
}

QLineEdit* D_TLACLIBRARY::edit(const char* name, int limit)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(limit);
    // The entries are stored in code page 1250.
    e->setValidator(new pr::ui::Cp1250Validator(e));
    pr::ui::explainRefusals(e);
    return e;
}

void D_TLACLIBRARY::BTNOK()
{
    if (!mayChangeTlacLibrary(this))
        return;
    const bool isNew = m_id.isEmpty();
    const QString id = isNew ? pr::core::PRIDEL_SQL_TIMESTAMP() : m_id;
    // An empty timestamp means no id was obtained, so nothing is written.
    if (id.isEmpty())
        return;
    // The trimmed values are in column order after the id. The insert puts the id first, and the
    // update puts it last for its where clause.
    const pr::sql::SqlParams values = {m_popis->text().trimmed(), m_umiestnenie->text().trimmed(),
                                       m_druhposty->text().trimmed(), m_program->text().trimmed()};
    pr::core::SQL_MICRO micro(pr::core::aUserInfo().SPOJENIE);
    const bool ran = isNew ? micro.STMTEXEC(QStringLiteral("insert into TlacLibrary values(?,?,?,?,?)"),
                                            pr::sql::SqlParams{id} + values)
                           : micro.STMTEXEC(QStringLiteral("Update TlacLibrary set popis=?,umiestnenie=?,"
                                                           "druhposty=?,program=? where id=?"),
                                            values + pr::sql::SqlParams{id});
    // Zero affected rows counts as a failure, just like a failed statement or commit, and
    // everything is rolled back. Only the case of a statement that ran but matched no row, such as
    // an update of a row deleted meanwhile, gets the "no longer in the library" box here.
    if (!ran || micro.rowsAffected() == 0 || !micro.COMMIT()) {
        micro.ROLLBACK();
        if (ran && micro.rowsAffected() == 0)
            pr::ui::errorBox(windowTitle(), QStringLiteral("Položka už v tlačovej knižnici nie je."), this);
        return;
    }
    // A failed insert leaves the row new, so saving again inserts it again.
    m_id = id;
    // The slot is invoked by name, so an owner without REFRESOKNA only makes that call fail; the
    // dialog is still accepted.
    if (parent())
        QMetaObject::invokeMethod(parent(), "REFRESOKNA");
    accept();
}

void D_TLACLIBRARY::BTNNAVRAT()
{
    reject();
}

} // namespace pr::budget
