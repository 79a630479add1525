#include "panelui/systeminfomationpage.h"

#include "panelui/startupwizardclass.h"
#include "views/paneltextvalidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// As long as the company, system and address fields of the panel options page.
constexpr int systemTextLength = 30;

// A line edit with its buddy label in the given row.
QLineEdit* addTextRow(QWidget* page, QGridLayout* layout, int row, const QString& caption)
{
    auto* label = new QLabel(caption, page);
    auto* edit = new QLineEdit(page);
    PanelTextValidator::install(edit, systemTextLength);
    label->setBuddy(edit);
    layout->addWidget(label, row, 0);
    layout->addWidget(edit, row, 1);
    return edit;
}

} // namespace

SystemInfomationPage::SystemInfomationPage(QWidget* parent, NewPanelSettings*)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("System Information"));
    setSubTitle(QStringLiteral("Please fill in all Applicable fields."));
    auto* layout = new QGridLayout(this);
    registerField(QStringLiteral("System.name"),
        addTextRow(this, layout, 0, QStringLiteral("&System Name:")));
    registerField(QStringLiteral("System.company"),
        addTextRow(this, layout, 1, QStringLiteral("&Company name:")));
    registerField(QStringLiteral("System.address"),
        addTextRow(this, layout, 3, QStringLiteral("&Address/Detail:")));
}

int SystemInfomationPage::nextId() const { return StartupWizardClass::conclusionPageId; }
