/*
 * Sets up the header shared by the editors. Each control is taken from the form by object name, or
 * made as its child, and then styled in the colour of its level. The editor then fills the header
 * with setCodes (numbers and year) and NAPNPOPISPROGRAMU (names), which hides the subprogram or
 * element row when the node lacks that level. codes() and year() read the numbers back from the
 * fields.
 */
#include "structure/nodeheader.h"

#include "core/messages/picturespecs.h"
#include "platform/ui/fieldedit.h"
#include "structure/c_pr_program.h"

#include <QGridLayout>
#include <QLabel>

namespace pr::structure {

namespace {

// One colour a level, shared by its caption, code and name.
const QColor kProgramColour(56, 141, 200);
const QColor kSubprogramColour(71, 152, 209);
const QColor kElementColour(33, 161, 215);
const QColor kYearColour(202, 255, 202);
const QColor kCodeText(33, 65, 154);
const QColor kNameText(0, 0, 64);

// Returns the form's existing child of this type and name, otherwise a new child with that name,
// so a second call for the same name returns the same widget.
template <class W>
W* take(QWidget* form, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (W* w = form->findChild<W*>(objectName))
        return w;
    auto* w = new W(form);
    w->setObjectName(objectName);
    return w;
}

void paint(QWidget* w, const QColor& background, const QColor& text = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    // A default (invalid) text colour leaves the palette's text colours alone, as for the year
    // field.
    if (text.isValid()) {
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
    }
    w->setPalette(p);
    // Labels paint the Window colour only with autofill on; NAPNPOPISPROGRAMU later turns it off
    // for empty names.
    w->setAutoFillBackground(true);
}

QFont sansBold(int points)
{
    QFont f(QStringLiteral("Microsoft Sans Serif"), points);
    f.setBold(true);
    return f;
}

void codeField(pr::ui::FieldEdit* e, const char* picture, const QColor& background, const QColor& text)
{
    e->setFieldSpec(pr::core::pictureSpec(QString::fromLatin1(picture)));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);   // outside the tab order: they only show
    e->setFont(sansBold(10));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paint(e, background, text);
}

void caption(QLabel* l, const char* text, const QColor& background, const QColor& colour = QColor())
{
    l->setText(QString::fromUtf8(text));
    paint(l, background, colour);
}

void nameLabel(QLabel* l, int points, const QColor& background)
{
    l->setFont(sansBold(points));
    l->setTextFormat(Qt::PlainText);
    paint(l, background, kNameText);
}

} // namespace

NodeHeader::NodeHeader(QWidget* form)
    : kod1_(take<pr::ui::FieldEdit>(form, "KOD1")), kod2_(take<pr::ui::FieldEdit>(form, "KOD2")),
      kod3_(take<pr::ui::FieldEdit>(form, "KOD3")), rok_(take<pr::ui::FieldEdit>(form, "ROK")),
      program_(take<QLabel>(form, "FIXEDTEXT4")), subprogram_(take<QLabel>(form, "FIXEDTEXT6")),
      element_(take<QLabel>(form, "FIXEDTEXT7")), txtProgram_(take<QLabel>(form, "TXT_PROGRAM")),
      txtSubprogram_(take<QLabel>(form, "TXT_PODPROGRAM")), txtElement_(take<QLabel>(form, "TXT_PRVOK"))
{
    codeField(kod1_, "PICTURE_NUM3", kProgramColour, kCodeText);
    codeField(kod2_, "PICTURE_NUM3", kSubprogramColour, kCodeText);
    codeField(kod3_, "PICTURE_NUM3", kElementColour, kCodeText);
    codeField(rok_, "PICTURE_NUM4", kYearColour, QColor());
    caption(program_, "Program", kProgramColour);
    caption(subprogram_, "Podprogram", kSubprogramColour);
    // Only the element caption gets an explicit black text; the other captions keep their
    // palette's text colour.
    caption(element_, "Prvok, Projekt", kElementColour, Qt::black);
    nameLabel(txtProgram_, 10, kProgramColour);
    nameLabel(txtSubprogram_, 9, kSubprogramColour);
    nameLabel(txtElement_, 8, kElementColour);
}

QGridLayout* NodeHeader::makeLayout() const
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    const struct {
        QLabel* caption;
        pr::ui::FieldEdit* code;
        QLabel* name;
    } rows[] = {{program_, kod1_, txtProgram_}, {subprogram_, kod2_, txtSubprogram_}, {element_, kod3_, txtElement_}};
    for (int r = 0; r < 3; ++r) {
        rows[r].caption->setMinimumWidth(81);
        rows[r].code->setFixedWidth(36);
        rows[r].name->setMinimumWidth(360);
        grid->addWidget(rows[r].caption, r, 0);
        grid->addWidget(rows[r].code, r, 1);
        grid->addWidget(rows[r].name, r, 2);
    }
    rok_->setFixedWidth(44);
    // The empty column 3 takes all spare width and pushes the year in column 4 to the right edge,
    // at the top of the program row.
    grid->setColumnStretch(3, 1);
    grid->addWidget(rok_, 0, 4, Qt::AlignTop);
    return grid;
}

void NodeHeader::setCodes(const NodeKey& node, int year)
{
    kod1_->setValue(node.kod1);
    kod2_->setValue(node.kod2);
    kod3_->setValue(node.kod3);
    rok_->setValue(year);
}

NodeKey NodeHeader::codes() const
{
    // Reads the number through the value's text, so an empty or non-numeric field gives 0.
    const auto number = [](const pr::ui::FieldEdit* e) { return e->value().toString().toInt(); };
    return {number(kod1_), number(kod2_), number(kod3_)};
}

int NodeHeader::year() const
{
    return rok_->value().toString().toInt();
}

void NodeHeader::NAPNPOPISPROGRAMU(const NodeKey& node, int year)
{
    // Each name is its own VRATPOPISPROGRAMU call with the lower numbers zeroed: (kod1,0,0) for
    // the program, (kod1,kod2,0) for the subprogram.
    C_PR_PROGRAM names;
    txtProgram_->setText(names.VRATPOPISPROGRAMU(node.kod1, 0, 0, year));
    const bool subprogram = node.kod2 > 0;
    txtSubprogram_->setText(subprogram ? names.VRATPOPISPROGRAMU(node.kod1, node.kod2, 0, year) : QString());
    kod2_->setVisible(subprogram);
    subprogram_->setVisible(subprogram);
    // The name keeps its place; without a name it shows no coloured bar.
    txtSubprogram_->setAutoFillBackground(subprogram);
    // The element is tested on kod3 alone, separately from the subprogram test above.
    const bool element = node.kod3 > 0;
    txtElement_->setText(element ? names.VRATPOPISPROGRAMU(node.kod1, node.kod2, node.kod3, year) : QString());
    kod3_->setVisible(element);
    element_->setVisible(element);
    txtElement_->setAutoFillBackground(element);
}

} // namespace pr::structure
