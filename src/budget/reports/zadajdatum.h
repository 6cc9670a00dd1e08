#pragma once
// The month prompt of the recapitulations with drawing: "Zadaj mesiac:".

#include <QDialog>

class QLineEdit;

namespace pr::budget {

class ZADAJDATUM : public QDialog {
    Q_OBJECT
public:
    // Preset with the drawing month of the working year.
    explicit ZADAJDATUM(QWidget* owner = nullptr);

    // The month accepted by OK; the preset when the prompt was closed otherwise.
    int E_MESIAC() const { return m_mesiac; }
    QLineEdit* MESIAC() const { return m_edit; }

public Q_SLOTS:
    void BTNOK();

private:
    QLineEdit* m_edit = nullptr;
    int m_mesiac = 0;
};

} // namespace pr::budget
