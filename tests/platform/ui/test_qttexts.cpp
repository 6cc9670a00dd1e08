// Qt's own texts a user meets (the print preview's tool tips, the context
// menu of an edit field, the file dialog) read in Slovak.

#include "platform/ui/qttexts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

TEST(QtTexts, QtsOwnTextsAreSlovak)
{
    std::unique_ptr<QTranslator> translator(pr::ui::installSlovakQtTexts());
    ASSERT_NE(translator, nullptr);
    struct Case {
        const char* context;
        const char* source;
    };
    const Case cases[] = {
        {"QPrintPreviewDialog", "Zoom in"},
        {"QPrintPreviewDialog", "Next page"},
        {"QPrintPreviewDialog", "Print"},
        {"QLineEdit", "&Copy"},
        {"QWidgetTextControl", "&Paste"},
        {"QFileDialog", "&Save"},
        {"QPlatformTheme", "Cancel"},
    };
    for (const Case& c : cases)
        EXPECT_NE(QCoreApplication::translate(c.context, c.source), QLatin1String(c.source)) << c.context << " " << c.source;
    // The standard buttons of a dialog such as the print dialog.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušiť"));
}
