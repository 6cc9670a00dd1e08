#pragma once
// Showing a rendered report to the user: a print preview from which it is
// printed or saved as PDF. Tests replace the viewer with a recording one, so
// no test waits on the modal preview.

#include "platform/report/reportdocument.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace pr::report {

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Returns when the user has closed the preview.
    virtual void show(const ReportDocument& doc, const QString& caption, QWidget* owner) = 0;
};

// The installed viewer; a PrintPreviewViewer unless something else was installed.
ReportViewer& reportViewer();
// nullptr restores the default viewer. The caller keeps ownership.
void setReportViewer(ReportViewer* viewer);

// QPrintPreviewDialog over the report with an extra "Uložiť ako PDF" action;
// its print action asks PrinterDialog.
class PrintPreviewViewer final : public ReportViewer {
public:
    void show(const ReportDocument& doc, const QString& caption, QWidget* owner) override;
};

// Stand-in for tests: keeps every report it was asked to show.
class RecordingReportViewer final : public ReportViewer {
public:
    RecordingReportViewer();             // installs itself
    ~RecordingReportViewer() override;   // puts back the viewer it replaced
    RecordingReportViewer(const RecordingReportViewer&) = delete;
    RecordingReportViewer& operator=(const RecordingReportViewer&) = delete;

    void show(const ReportDocument& doc, const QString& caption, QWidget* owner) override;

    struct Shown {
        ReportDocument doc;
        QString caption;
        QPointer<QWidget> owner;
    };
    const QList<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    ReportViewer* m_previous = nullptr;
    QList<Shown> m_shown;
};

} // namespace pr::report
