/*
 * Implements the rename dialog. The owner sets the folder, old name and extension through the
 * setters before showing it. BTN_OK turns the typed text into a file name, checks it, and looks in
 * the folder for another entry of that name in any letter case. Only then does it rename through
 * the installed DocumentFiles. Any refusal shows a box and returns focus to the edit field; a
 * successful rename asks the parent to refill with NAPLNBBROWSER and accepts.
 */
#include "combined/docstoredialog.h"
#include "ui_docstoredialog.h"

#include "combined/docstorefiles.h"
#include "combined/docstorenames.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

#include <QDir>

namespace pr::combined {

namespace {

const QColor kBackground(219, 228, 242);
const QString kCaption = QStringLiteral("Premenovanie dokumentu");

} // namespace

W_DIALOG::W_DIALOG(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::W_DIALOG>())
{
    ui->setupUi(this);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->GROUPBOX1),
                       static_cast<QWidget*>(ui->FIXEDTEXT1)})
        pr::ui::paintRole(w, QPalette::Window, kBackground);
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_DIALOG::BTN_OK);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_DIALOG::FILEEXIT);
}

W_DIALOG::~W_DIALOG() = default;

QString W_DIALOG::NAZOV() const
{
    return ui->NAZOV->text();
}

void W_DIALOG::NAZOV(const QString& value)
{
    ui->NAZOV->setText(value);
}

void W_DIALOG::BTN_OK()
{
    // With old name PROGRAM.DOCX and extension .DOCX, typing PROGRAM gives PROGRAM.DOCX, equal to
    // the old name, so the dialog closes without touching the file.
    const QString name = renamedFileName(NAZOV(), spripona_);
    if (name == sstarynazov_) {
        accept();
        return;
    }
    // The name is rebuilt without the extension so a blank entry is caught, since the extension
    // alone would make the name non-blank.
    QString refusal = renamedFileName(NAZOV(), {}).trimmed().isEmpty()
                          ? QStringLiteral("Nový názov dokumentu nie je zadaný.")
                          : fileNameRefusal(name);
    if (refusal.isEmpty()) {
        // Workstations on Windows see names that differ in case alone as one file.
        const QStringList present = QDir(scesta_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The old name is the exception, so a rename that changes only letter case is not refused
        // as a copy of itself.
        const QString taken = sameNameIgnoringCase(present, name, sstarynazov_);
        if (!taken.isEmpty())
            refusal = QStringLiteral("Dokument %1 už existuje, zvoľte iný názov.").arg(taken);
    }
    if (!refusal.isEmpty()) {
        pr::ui::informationBox(kCaption, refusal);
        ui->NAZOV->setFocus();
        return;
    }
    if (PREMENUJ_SUBOR(scesta_ + sstarynazov_, scesta_ + name))
        accept();
}

void W_DIALOG::FILEEXIT()
{
    reject();
}

bool W_DIALOG::PREMENUJ_SUBOR(const QString& oldPath, const QString& newPath)
{
    DocumentFiles& files = DocumentFiles::current();
    if (!files.rename(oldPath, newPath)) {
        pr::ui::informationBox(kCaption,
                               files.failureText(QStringLiteral("Dokument %1 nie je možné premenovať.").arg(sstarynazov_)));
        return false;
    }
    pr::ui::CommandRouter::call(parent(), "NAPLNBBROWSER");
    return true;
}

} // namespace pr::combined
