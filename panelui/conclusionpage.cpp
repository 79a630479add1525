/*
 * Collects the wizard's answers from the fields earlier pages registered, stores them in the
 * record lent by the main window and shows them in a label as a summary with CR LF line breaks.
 * The answers are read again each time initializePage runs, so a changed answer shows when the
 * page is reached again.
 */
#include "panelui/conclusionpage.h"

#include "panelui/newpanelsettings.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr int plainZoneLeds = 18;
constexpr int extraZoneLeds = 36;

} // namespace

ConclusionPage::ConclusionPage(QWidget* parent, NewPanelSettings* settings)
    : QWizardPage(parent)
    , settings(settings)
{
    setTitle(QStringLiteral("Complete Your Panel Setup"));
    label = new QLabel(this);
    label->setWordWrap(true);
    // The summary wraps within the page: a long name must not widen the wizard beyond the screen.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void ConclusionPage::setVisible(bool visible) { QWizardPage::setVisible(visible); }

void ConclusionPage::initializePage()
{
    // Without a lent record the answers go to this local one: the summary is still shown, but
    // nothing outlives the call.
    NewPanelSettings scratch;
    NewPanelSettings& record = settings ? *settings : scratch;

    // The first ticked of the 2, 3 and 4 loop options wins; none ticked means 1 loop.
    record.loops = 1;
    if (field(QStringLiteral("System.2Loop")).toBool())
        record.loops = 2;
    else if (field(QStringLiteral("System.3Loop")).toBool())
        record.loops = 3;
    else if (field(QStringLiteral("System.4Loop")).toBool())
        record.loops = 4;

    // Repeater is tested before Apollo; neither ticked means Argus.
    record.protocol = QStringLiteral("Argus");
    if (field(QStringLiteral("System.Repeater")).toBool())
        record.protocol = QStringLiteral("Repeater");
    else if (field(QStringLiteral("System.Apollo")).toBool())
        record.protocol = QStringLiteral("Apollo");

    record.zone_leds
        = field(QStringLiteral("System.zone")).toBool() ? extraZoneLeds : plainZoneLeds;
    record.networked = field(QStringLiteral("System.networked")).toBool();
    record.network_address = field(QStringLiteral("System.network_address")).toInt();
    record.company = field(QStringLiteral("System.company")).toString();
    record.address = field(QStringLiteral("System.address")).toString();
    // The panel name is not set here, so the summary shows whatever the record already holds.
    record.system_name = field(QStringLiteral("System.name")).toString();

    label->setText(summary(record));
}

// -1 ends the wizard: no page follows this one.
int ConclusionPage::nextId() const { return -1; }

QString ConclusionPage::summary(const NewPanelSettings& settings)
{
    // For an Apollo panel with 2 loops and the extra display this reads "Creating an Apollo Panel,
    // with 2 Loop(s)", then "With a display of 36 Zone LEDs".
    QString text = QStringLiteral("Creating an ") + settings.protocol
        + QStringLiteral(" Panel,  with ") + QString::number(settings.loops)
        + QStringLiteral(" Loop(s) \r\nWith a display of ") + QString::number(settings.zone_leds)
        + QStringLiteral(" Zone LEDs");
    if (settings.networked)
        text += QStringLiteral("\r\nOn a network with an Address of ")
            + QString::number(settings.network_address) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n Panel Name: ") + settings.panel_name
        + QStringLiteral("\r\n System Name: ") + settings.system_name
        + QStringLiteral("\r\n Company: ") + settings.company
        + QStringLiteral("\r\n Address/Details: ") + settings.address;
    return text;
}

QString ConclusionPage::summaryText() const { return label->text(); }
