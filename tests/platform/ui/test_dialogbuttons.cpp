// Enter in a dialog does what its OK does, or nothing: no other push button
// may be the dialog's default, nor become it by taking the focus (Qt makes
// every push button of a dialog an auto-default one unless told otherwise).

#include "platform/ui/fontcolordialog.h"
#include "support/qtprinters.h"

#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QStack>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// One push button of a .ui form: autoDefaultOff is set when the form turns autoDefault off, and
// isDefault when it turns default on.
struct UiButton {
    QString name;
    bool autoDefaultOff = false;
    bool isDefault = false;
};

// topClass is the class of the first widget element in the file, which is the form's top widget.
struct UiForm {
    QString topClass;
    QList<UiButton> buttons;
};

// Reads the XML as a stream. It keeps a stack of open element names and a matching stack of open
// widgets, so that each bool property is credited to the push button it is nested in. An
// unreadable file gives an empty form, and the test skips it because its topClass is empty.
UiForm readForm(const QString& path)
{
    UiForm form;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return form;
    QXmlStreamReader xml(&file);
    QStack<QString> elements;
    QStack<int> widgets; // index into form.buttons, or -1 for another widget
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString element = xml.name().toString();
            if (element == u"widget") {
                const QString cls = xml.attributes().value(QLatin1String("class")).toString();
                if (form.topClass.isEmpty())
                    form.topClass = cls;
                if (cls == u"QPushButton") {
                    form.buttons.append(UiButton{xml.attributes().value(QLatin1String("name")).toString(), false, false});
                    widgets.push(int(form.buttons.size() - 1));
                } else {
                    widgets.push(-1);
                }
            } else if (element == u"property" && !elements.isEmpty() && elements.top() == u"widget") {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (element == u"bool" && !widgets.isEmpty() && widgets.top() >= 0 && !elements.isEmpty()
                       && elements.top() == u"property") {
                // Exactly the text "true" counts as on; any other text counts as off.
                const bool on = xml.readElementText() == u"true";
                UiButton& b = form.buttons[widgets.top()];
                if (property == u"autoDefault")
                    b.autoDefaultOff = !on;
                else if (property == u"default")
                    b.isDefault = on;
                continue; // readElementText consumed the end element
            }
            elements.push(element);
        } else if (xml.isEndElement()) {
            if (!elements.isEmpty())
                elements.pop();
            // The widget stack pops on widget end elements alone, so it stays paired with widget
            // starts.
            if (xml.name() == u"widget" && !widgets.isEmpty())
                widgets.pop();
        }
    }
    return form;
}

// Scans every .ui file under the source tree and checks only forms whose top widget is a QDialog.
TEST(DialogButtons, InEveryDialogFormOnlyTheDefaultButtonTakesEnter)
{
    int dialogs = 0;
    QDirIterator it(QStringLiteral(PR_SOURCE_DIR), {QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const UiForm form = readForm(path);
        if (form.topClass != u"QDialog")
            continue;
        ++dialogs;
        int defaults = 0;
        for (const UiButton& b : form.buttons) {
            if (b.isDefault) {
                ++defaults;
                continue;
            }
            // Any button that is not the default must have autoDefault turned off in the form
            // itself.
            EXPECT_TRUE(b.autoDefaultOff) << path.toStdString() << ": " << b.name.toStdString()
                                          << " takes Enter when it has the focus or the dialog opens";
        }
        // Two default buttons in one dialog would leave Enter ambiguous.
        EXPECT_LE(defaults, 1) << path.toStdString();
    }
    // Guards against a wrong source folder, where finding no dialogs would let the test pass with
    // nothing checked.
    EXPECT_GT(dialogs, 10);
}

// Checks the constructed dialog rather than a form file, and skips buttons hidden within it.
TEST(DialogButtons, FontDialogLeavesEnterToOk)
{
    pr::ui::FontColorDialog dialog;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&dialog))
            continue;
        if (b->objectName() == u"BTNOK")
            EXPECT_TRUE(b->isDefault());
        else
            EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->text().toStdString();
    }
}

} // namespace
