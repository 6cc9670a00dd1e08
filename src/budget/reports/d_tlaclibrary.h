#pragma once
// One row of the print library, new or changed ("Tlačová knižnica - zmena").

#include <QDialog>
#include <QString>

class QLineEdit;

namespace pr::budget {

class D_TLACLIBRARY : public QDialog {
    Q_OBJECT
public:
    // An empty id makes a new row. The owner's REFRESOKNA is called after a save.
    D_TLACLIBRARY(QWidget* owner, const QString& id);

    const QString& id() const { return m_id; }

public Q_SLOTS:
    void BTNOK();
    void BTNNAVRAT();

private:
    QLineEdit* edit(const char* name, int limit);

    QString m_id;
    QLineEdit* m_popis = nullptr;
    QLineEdit* m_umiestnenie = nullptr;
    QLineEdit* m_program = nullptr;
    QLineEdit* m_druhposty = nullptr;
};

} // namespace pr::budget
