#include "platform/ui/promptservice.h"

#include "platform/ui/replaceableservice.h"
#include "platform/ui/windowfit.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QScopeGuard>

namespace pr::ui {

namespace {

using Installed = ReplaceableService<PromptService, QtPromptService>;

QMessageBox::Icon toQtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Escape and the title bar's close button answer like the Windows box did:
// Cancel where there is one, No on a Yes/No box, OK on a plain box.
QMessageBox::StandardButton escapeButton(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::YesNo: return QMessageBox::No;
    case BoxButtons::OkCancel:
    case BoxButtons::YesNoCancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int toButtonCode(QMessageBox::StandardButton button, BoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return closedBoxCode(buttons);
    }
}

// The window manager draws the box's icon and its buttons beside the caption,
// which Qt's own allowance for the title leaves no room for: a box with a short
// text ("T" under "Monitor") showed an empty title bar.
void keepCaptionReadable(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid || box->windowTitle().trimmed().isEmpty())
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(titleBarWidth(box) - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int showStandardBox(BoxIcon icon, const QString& caption, const QString& text, QWidget* owner)
{
    PromptRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = BoxButtons::Ok;
    request.owner = owner;
    return prompts().showBox(request);
}

} // namespace

int closedBoxCode(BoxButtons buttons)
{
    return buttons == BoxButtons::YesNo ? IDNO : IDCANCEL;
}

PromptService& prompts()
{
    return Installed::get();
}

void setPromptService(PromptService* service)
{
    Installed::set(service);
}

int QtPromptService::showBox(const PromptRequest& request)
{
    // The owner may be closed while the box is up and take the box with it,
    // hence the guarded pointer instead of a stack object.
    QPointer<QMessageBox> box = new QMessageBox(toQtIcon(request.icon), request.caption,
                                                request.text, toQtButtons(request.buttons),
                                                request.owner.data());
    const auto cleanup = qScopeGuard([&box] { delete box.data(); });
    // Texts come from data and settings; never let a '<' turn them into HTML.
    box->setTextFormat(Qt::PlainText);
    // The buttons speak Slovak like the rest of the program.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "&Áno"}, {QMessageBox::No, "&Nie"}, {QMessageBox::Cancel, "&Zrušiť"}};
    for (const auto& [button, text] : captions)
        if (QAbstractButton* b = box->button(button))
            b->setText(QString::fromUtf8(text));
    // A box asked for without a caption gets an empty title bar, not the
    // program's file name, which Qt puts in place of an empty title.
    if (request.caption.isEmpty())
        box->setWindowTitle(QStringLiteral(" "));
    keepCaptionReadable(box);
    box->setEscapeButton(escapeButton(request.buttons));
    box->setModal(true);
    box->exec();
    if (!box)
        return closedBoxCode(request.buttons);
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked)
        return closedBoxCode(request.buttons);
    return toButtonCode(box->standardButton(clicked), request.buttons);
}

int informationBox(const QString& caption, const QString& text, QWidget* owner)
{
    return showStandardBox(BoxIcon::Information, caption, text, owner);
}

int errorBox(const QString& caption, const QString& text, QWidget* owner)
{
    return showStandardBox(BoxIcon::Error, caption, text, owner);
}

int warningBox(const QString& caption, const QString& text, QWidget* owner)
{
    return showStandardBox(BoxIcon::Warning, caption, text, owner);
}

int plainBox(const QString& caption, const QString& text, QWidget* owner)
{
    return showStandardBox(BoxIcon::None, caption, text, owner);
}

} // namespace pr::ui
