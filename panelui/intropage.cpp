/*
 * Builds the first wizard page: an explanatory label, a protocol box and a loop-count box. Each
 * radio button is registered as a wizard field, so later pages can read which protocol and loop
 * count were chosen. The settings pointer passed in is not used. Whatever is chosen, nextId always
 * leads to the details page.
 */
#include "panelui/intropage.h"

#include "panelui/startupwizardclass.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {

// Width the background picture is scaled down to, keeping its proportions.
constexpr int pictureWidth = 150; // pixels

// A box of exclusive radio buttons, the first one chosen.
QGroupBox* choiceBox(QWidget* page, const QString& title, const QStringList& texts)
{
    auto* box = new QGroupBox(title, page);
    auto* layout = new QVBoxLayout(box);
    for (const QString& text : texts) {
        auto* button = new QRadioButton(text, box);
        // isEmpty() is true only before the first button is added, so only the first button starts
        // checked. Buttons sharing a parent are auto-exclusive, so choosing another button
        // unchecks it.
        button->setChecked(layout->isEmpty());
        layout->addWidget(button);
    }
    return box;
}

} // namespace

IntroPage::IntroPage(QWidget* parent, NewPanelSettings*)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("Introduction"));
    const QPixmap picture(QStringLiteral(":/IMAGES/IMAGE_PANEL"));
    // A missing resource gives a null pixmap, and then no background is set.
    if (!picture.isNull())
        setPixmap(
            QWizard::BackgroundPixmap, picture.scaledToWidth(pictureWidth, Qt::FastTransformation));

    auto* label = new QLabel(
        QStringLiteral("This wizard will help you setup a new Panel.\nFirst up we need to select "
                       "the Protocol the Panel will use. \nSelect the Applicable protocol and "
                       "number of loops\n"),
        this);
    label->setWordWrap(true);

    QGroupBox* protocol = choiceBox(this, QStringLiteral("Protocol"),
        { QStringLiteral("&Argus"), QStringLiteral("&Apollo"), QStringLiteral("&Repeater Panel") });
    registerButtonFields(protocol,
        { QStringLiteral("System.Argus"), QStringLiteral("System.Apollo"),
            QStringLiteral("System.Repeater") });
    QGroupBox* loops = choiceBox(this, QStringLiteral("Number of Loops"),
        { QStringLiteral("1 Loop"), QStringLiteral("2 Loops"), QStringLiteral("3 Loops"),
            QStringLiteral("4 Loops") });
    registerButtonFields(loops,
        { QStringLiteral("System.1Loop"), QStringLiteral("System.2Loop"),
            QStringLiteral("System.3Loop"), QStringLiteral("System.4Loop") });

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(protocol, 1, 0);
    // Row 2 is left empty, and the loop box spans two columns.
    layout->addWidget(loops, 3, 0, 1, 2);
}

void IntroPage::registerButtonFields(QGroupBox* box, const QStringList& fields)
{
    // The loop stops at the shorter list, so any extra buttons or names go unregistered. The names
    // have no trailing asterisk, so none of these fields is mandatory.
    const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size() && i < fields.size(); ++i)
        registerField(fields[i], buttons[i]);
}

int IntroPage::nextId() const { return StartupWizardClass::detailsPageId; }
