#pragma once
// The rename dialog of the document page: the new name of one document,
// typed without its extension, which the document keeps. A name the folder
// cannot take is refused with a box and the dialog stays open with what was
// typed; a rename that succeeds refills the page and closes the dialog.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui { class W_DIALOG; }

namespace pr::combined {

class W_DIALOG : public QDialog {
    Q_OBJECT
public:
    explicit W_DIALOG(QWidget* owner = nullptr);
    ~W_DIALOG() override;

    // The edit field: the new name without the extension.
    QString NAZOV() const;
    void NAZOV(const QString& value);
    // The document's folder (ending in "/"), its old name, and the
    // extension the new name receives (".docx", from the last dot).
    const QString& SCESTA() const { return scesta_; }
    void SCESTA(const QString& value) { scesta_ = value; }
    const QString& SSTARYNAZOV() const { return sstarynazov_; }
    void SSTARYNAZOV(const QString& value) { sstarynazov_ = value; }
    const QString& SPRIPONA() const { return spripona_; }
    void SPRIPONA(const QString& value) { spripona_ = value; }

public Q_SLOTS:
    // "Potvrď": checks the name, renames, closes on success.
    void BTN_OK();
    // "Návrat": closes, nothing is renamed.
    void FILEEXIT();
    // Renames and asks the owner page to refill; false (told) when the file
    // system refused.
    bool PREMENUJ_SUBOR(const QString& oldPath, const QString& newPath);

private:
    std::unique_ptr<Ui::W_DIALOG> ui;
    QString scesta_;
    QString sstarynazov_;
    QString spripona_;
};

} // namespace pr::combined
