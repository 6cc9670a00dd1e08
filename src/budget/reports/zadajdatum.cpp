/*
 * Builds the drawing-month prompt: a two-character digit field preset with the user's drawing
 * month, and an OK button that checks the entry. BTNOK keeps the dialog open on a month outside 1
 * to 12, and only a valid month is stored and accepted. E_MESIAC therefore still returns the
 * preset when the dialog is closed any other way.
 */
#include "budget/reports/zadajdatum.h"

#include "core/config/userinfo.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/promptservice.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pr::budget {

// The preset is read from the user settings before the field is built, so it also becomes the
// field's first text.
ZADAJDATUM::ZADAJDATUM(QWidget* owner) : QDialog(owner), m_mesiac(pr::core::aUserInfo().DEF_CERPANIE_MES)
{
    setObjectName(QStringLiteral("ZADAJDATUM"));
    setWindowTitle(QStringLiteral("Čerpanie"));
    auto* label = new QLabel(QStringLiteral("Zadaj mesiac:"), this);
    m_edit = new QLineEdit(QString::number(m_mesiac), this);
    m_edit->setObjectName(QStringLiteral("MESIAC"));
    m_edit->setMaxLength(2);
    m_edit->setValidator(new pr::ui::DigitsValidator(m_edit));
    pr::ui::explainRefusals(m_edit);
    m_edit->setFixedWidth(40);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BTNOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ZADAJDATUM::BTNOK);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(ok, 0, 2);
}

void ZADAJDATUM::BTNOK()
{
    // An empty text reads as 0 and fails the range check. Example: "13" gives 13 and is refused
    // with "Mesiac:13".
    const int v = m_edit->text().trimmed().toInt();
    if (v < 1 || v > 12) {
        pr::ui::informationBox(QStringLiteral("Mesiac:") + QString::number(v), QStringLiteral("Neplatný mesiac"), this);
        return;
    }
    m_mesiac = v;
    accept();
}

} // namespace pr::budget
