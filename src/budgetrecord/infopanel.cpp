/*
 * A modal notice panel. NAPLN sets the caption and text, SHOW runs exec() until BTNOK accepts, and
 * showLimitPanel performs all three for a panel that lives only on the stack.
 */
#include "budgetrecord/infopanel.h"
#include "ui_infopanel.h"

namespace pr::budgetrecord {

INFOPANEL::INFOPANEL(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::INFOPANEL>())
{
    ui->setupUi(this);
    // The table lines up only in a fixed-pitch font.
    QFont fixed(QStringLiteral("Courier New"), 8);
    fixed.setStyleHint(QFont::Monospace);
    ui->MULTILINEEDIT1->setFont(fixed);
    connect(ui->BTNOK, &QPushButton::clicked, this, &INFOPANEL::BTNOK);
}

INFOPANEL::~INFOPANEL() = default;

void INFOPANEL::NAPLN(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    QString lines = text;
    // CR LF separators become single LF breaks before the text enters the edit.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->MULTILINEEDIT1->setPlainText(lines);
}

void INFOPANEL::SHOW()
{
    exec();
}

QString INFOPANEL::text() const
{
    return ui->MULTILINEEDIT1->toPlainText();
}

void INFOPANEL::BTNOK()
{
    accept();
}

void showLimitPanel(QWidget* owner, const QString& caption, const QString& text)
{
    INFOPANEL panel(owner);
    panel.NAPLN(caption, text);
    panel.SHOW();
}

} // namespace pr::budgetrecord
