/*
 * Shows the protection levels in grouped edits and writes them to the controller together. An
 * index into kProtectionFields identifies a field throughout: it picks the edit in m_edits, the
 * unit, the limit and the slot in the controller's record. readLevels() fills the edits,
 * editClicked() changes one of them locally, and store() collects them, writes them and reports
 * what it reads back. Until store() runs, an edited value exists on the page alone.
 */
#include "service/service_tools/protection_page.h"

#include "device/controller.h"

#include "device/commands.h"
#include "service/service_tools/protection_levels.h"
#include "widgets/value_edit.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vepe {

ProtectionPage::ProtectionPage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    const QString current = tr("Ток огр, мА");
    const QString amplitude = tr("Амплитуда, мВ");
    const QString ve = tr("Тип VE, мА");
    const QString pe = tr("Тип PE, мА");

    auto *grid = new QGridLayout;
    // The numbers are positions in kProtectionFields. Each of the 14 must be placed once, because
    // group() creates the edits and readLevels() and store() use their pointers without a test.
    grid->addWidget(group(tr("Замыкание CONST"), {{0, current}}), 0, 0);
    grid->addWidget(group(tr("Замыкание VAR"), {{1, current}, {2, amplitude}}), 0, 1);
    grid->addWidget(group(tr("Замыкание CONST  VAR"), {{3, current}, {4, amplitude}}), 0, 2);
    grid->addWidget(group(tr("Обрыв силовой катушки"), {{5, current}}), 0, 3);
    // Fields 10 to 13 have level -1: they can be edited, but they are neither filled by
    // readLevels() nor sent by store().
    grid->addWidget(group(tr("Обрыв CONST"), {{10, current}, {11, amplitude}}), 1, 0);
    grid->addWidget(group(tr("Обрыв VAR"), {{12, current}, {13, amplitude}}), 1, 1);
    grid->addWidget(group(tr("Ток ограничения опережения"), {{6, ve}, {7, pe}}), 1, 2);
    grid->addWidget(group(tr("Ток ограничения подачи"), {{8, ve}, {9, pe}}), 1, 3);

    Button1 = named(new QPushButton(tr("Запомнить")), "Button1");
    Button1->setMinimumWidth(140);
    connect(Button1, &QPushButton::clicked, this, &ProtectionPage::store);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
}

QWidget *ProtectionPage::group(const QString &caption, std::initializer_list<std::pair<int, QString>> fields)
{
    auto *box = new QGroupBox(caption);
    auto *form = new QFormLayout(box);
    for (const auto &entry : fields) {
        const int field = entry.first;
        const QString &label = entry.second;
        auto *edit = new ValueEdit(kProtectionFields[field].edit);
        edit->setMaximumWidth(90);
        m_edits[field] = edit;
        form->addRow(label, edit);
        connect(edit, &ValueEdit::clicked, this, [this, field] { editClicked(field); });
    }
    return box;
}

void ProtectionPage::readLevels()
{
    // A value the operator enters while the read is on its way stays.
    const int edits = m_editCount;
    m_controller.request(
        this,
        [] {
            TProtectionLevels levels{};
            // A failed read still yields a result, so the edits drop to 0 instead of keeping
            // earlier numbers.
            if (!ReadProtectionLevels(levels))
                levels.fill(0);
            return levels;
        },
        [this, edits](const TProtectionLevels &levels) {
            // One change discards the whole reply, not just the value of the changed field.
            if (edits != m_editCount)
                return;
            for (std::size_t i = 0; i < kProtectionFields.size(); ++i) {
                if (kProtectionFields[i].level >= 0)
                    m_edits[i]->setNumber(shownProtectionValue(kProtectionFields[i], levels));
            }
        });
}

void ProtectionPage::editClicked(int field)
{
    if (!m_ask)
        return;
    ValueQuestion question;
    // The limit is in the unit shown, so field 0 accepts up to 100 mA and the conversion to counts
    // waits until store().
    question.maximum = kProtectionFields[field].maximum;
    question.value = m_edits[field]->number();
    // Counted before the question is asked, so a readLevels() reply that arrives while it is open
    // is already out of date and cannot overwrite the edits.
    ++m_editCount;
    m_edits[field]->setNumber(m_ask(this, question).value);
}

void ProtectionPage::store()
{
    // The table covers slots 0 to 9 once each, so every zero set here is replaced by a number from
    // an edit.
    TProtectionLevels levels{};
    for (std::size_t i = 0; i < kProtectionFields.size(); ++i) {
        const ProtectionField &field = kProtectionFields[i];
        if (field.level >= 0)
            levels[static_cast<std::size_t>(field.level)] = storedProtectionValue(field, m_edits[i]->number());
    }
    // The write and its check are one job.
    m_controller.request(
        this,
        [levels] {
            WriteProtectionLevels(levels);
            TProtectionLevels readBack{};
            // The answer to this read decides the outcome; an empty result leads to the warning
            // below.
            if (!ReadProtectionLevels(readBack))
                return std::optional<TProtectionLevels>();
            return std::optional<TProtectionLevels>(readBack);
        },
        [this](const std::optional<TProtectionLevels> &readBack) {
            if (!readBack) {
                // Saying "saved" with levels nobody read back would mislead.
                showWindowModalMessage(this, QMessageBox::Warning, tr("Предупреждение"),
                                       tr("Уровни защит отправлены, но прибор не ответил на проверочное чтение."));
                return;
            }
            // Lists the levels read back, not those sent, so the operator sees what the controller
            // holds. A current may differ slightly from the number typed if the conversion to
            // counts and back rounds it.
            showWindowModalMessage(this, QMessageBox::Information, tr("Информация"),
                                   ProtectionReport::savedText(*readBack));
        });
}

} // namespace vepe
