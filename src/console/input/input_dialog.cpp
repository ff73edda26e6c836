/*
 * Asks the operator for one number and returns it through the public properties. Showing the
 * window builds the widgets if needed, and prepare() then fills them from the properties. Keypad
 * keys, typed keys and preset buttons all change the same value field, and done() copies its text
 * back whichever way the window closes. DecimalVisible decides which of the two value properties
 * is loaded and stored, so it must stay the same while the window is open. Preset sets are looked
 * up by SetingsTitl, and a set held in memory after a failed save wins over the file.
 */
#include "console/input/input_dialog.h"

#include "console/input/input_field.h"
#include "console/input/input_keypad.h"
#include "console/input/input_metrics.h"
#include "console/input/input_text.h"
#include "console/input/preset_panel.h"
#include "console/input/preset_store.h"
#include "widgets/window_modal_message.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWindow>

namespace vepe {

namespace {

constexpr int kMargin = 10;
constexpr int kValuePixels = 40;

} // namespace

ValueInputDialog::ValueInputDialog(QWidget *parent)
    : BuiltOnFirstShow(parent)
{
    setObjectName(QStringLiteral("FInputWin"));
    setWindowTitle(tr("Окно быстрого ввода"));
    setModal(true);
}

void ValueInputDialog::build()
{
    // Built on the first question: the console creates the window at start.
    panel_self_ust = new PresetPanel(this);
    connect(panel_self_ust, &PresetPanel::presetChosen, this, &ValueInputDialog::presetChosen);
    connect(panel_self_ust, &PresetPanel::presetsEdited, this, &ValueInputDialog::presetsEdited);

    edResult = new InputField(this);
    edResult->setObjectName(QStringLiteral("edResult"));
    edResult->setAccessibleName(tr("Значение"));
    edResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edResult->setFixedHeight(input::TopRowHeight);
    QFont valueFont = edResult->font();
    valueFont.setPixelSize(kValuePixels);
    valueFont.setBold(true);
    edResult->setFont(valueFont);
    edResult->setText(QStringLiteral("0"));
    // Enter ends in done() through accept(), the same path a preset button takes.
    connect(edResult, &InputField::entered, this, &QDialog::accept);

    // Says so when the range rule put the limit in place of what was typed:
    // at the field's left, where its right-aligned number leaves room, so
    // that nothing else moves.
    LabelLimit = new QLabel(edResult);
    LabelLimit->setObjectName(QStringLiteral("LabelLimit"));
    LabelLimit->setStyleSheet(QStringLiteral("QLabel { color: #000000; background: transparent; font-weight: bold; }"));
    LabelLimit->move(6, 4);
    // The field sets its tool tip before it emits this signal, so the label can copy the finished
    // text from there.
    connect(edResult, &InputField::limitReachedChanged, this, [this](bool reached) {
        LabelLimit->setText(reached ? edResult->toolTip() : QString());
        LabelLimit->adjustSize();
    });

    keypad = new InputKeypad(this);

    auto *right = new QVBoxLayout;
    right->setSpacing(input::Spacing);
    right->addWidget(edResult);
    right->addWidget(keypad, 1);

    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    halves->setSpacing(2 * input::Spacing);
    halves->addWidget(panel_self_ust);
    halves->addLayout(right);
    // The window is as large as its visible panels.
    halves->setSizeConstraint(QLayout::SetFixedSize);
}

int ValueInputDialog::execOver(QWidget *owner)
{
    return execModalTo(*this, owner);
}

void ValueInputDialog::setVisible(bool visible)
{
    // The widget pointers are null until the window is built, and prepare() uses them without
    // checking.
    if (visible)
        ensureBuilt();
    // Only a hidden window is prepared: showing one that is already open must not overwrite what
    // the operator has typed.
    if (visible && !isVisible())
        prepare();
    BuiltOnFirstShow::setVisible(visible);
}

void ValueInputDialog::prepare()
{
    // A null separator means whole numbers. The keypad and the field get the same one, so the
    // decimal key is visible exactly when the field accepts a separator.
    const QChar separator = DecimalVisible ? QLocale().decimalPoint().front() : QChar();
    panel_self_ust->setVisible(UstPanelVisible);
    keypad->setDecimalKey(separator);
    panel_self_ust->setLimit(UstavkaRange);
    // The limit goes in before the text, because setFieldText() corrects against the limit in
    // force. In the other order, a value valid for this question could be replaced by the limit of
    // the previous one.
    edResult->setLimit(UstavkaRange, separator);
    edResult->setFieldText(DecimalVisible ? valueText(EditorValueFloat, separator) : QString::number(EditorValue));
    // With the old value selected, the first digit typed replaces it instead of being added to it.
    edResult->selectAll();
    edResult->setFocus();

    // Read also when the panel is hidden: the buttons always match the file,
    // or an edit that could not be saved to it.
    QStringList presets = PresetPanel::defaults(SetingsTitl);
    if (const auto unsaved = m_unsavedPresets.constFind(SetingsTitl); unsaved != m_unsavedPresets.cend())
        presets = *unsaved;
    else
        LoadPresets(SetingsTitl, presets, PresetPanel::kCount);
    panel_self_ust->setPresets(presets);
}

void ValueInputDialog::presetChosen(const QString &value)
{
    // The preset passes through the same correction as typed text, so it is held to the limit
    // before accept() reads it back.
    edResult->setFieldText(value);
    accept();
}

void ValueInputDialog::presetsEdited(const QStringList &values)
{
    PresetSaveError error;
    if (SavePresets(SetingsTitl, values, PresetPanel::kCount, &error)) {
        // From now on the file is current again, and the next opening reads this set from it.
        m_unsavedPresets.remove(SetingsTitl);
    } else {
        // The buttons keep the edited values for as long as the window lives.
        m_unsavedPresets.insert(SetingsTitl, values);
        qWarning("could not save the presets \"%s\" to %s: %s", qPrintable(SetingsTitl), qPrintable(error.path),
                 qPrintable(error.systemText));
        QMessageBox box(QMessageBox::Warning, tr("Ошибка"), saveFailureText(error), QMessageBox::Ok, this);
        // Blocks only this dialog and the windows it belongs to, so the console's other windows
        // stay usable while the message is open.
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        activateWindow();
    }
    // The keypad sends its keys to whichever widget has the focus, so the value field must get it
    // back after a preset edit.
    edResult->setFocus();
}

// Builds three lines: what failed, with the path if there is one, then the reason, then how long
// the edit holds. Only the reason Other shows the system's own text, or says that the cause is
// unknown when that text is empty.
QString ValueInputDialog::saveFailureText(const PresetSaveError &error)
{
    using Reason = PresetSaveError::Reason;
    QString reason;
    switch (error.reason) {
    case Reason::BadRequest: reason = tr("Недопустимое имя набора уставок."); break;
    case Reason::PermissionDenied: reason = tr("Нет прав на запись."); break;
    case Reason::NoSuchFolder: reason = tr("Папка не существует."); break;
    case Reason::NotAFolder: reason = tr("Часть пути — файл, а не папка."); break;
    case Reason::DiskFull: reason = tr("Диск заполнен."); break;
    case Reason::ReadOnlyFileSystem: reason = tr("Файловая система доступна только для чтения."); break;
    case Reason::Other:
        reason = error.systemText.isEmpty() ? tr("Причина неизвестна.")
                                            : tr("Сообщение системы: %1").arg(error.systemText);
        break;
    }
    const QString what = error.path.isEmpty()
        ? tr("Не удалось сохранить уставки.")
        : tr("Не удалось сохранить уставки в %1.").arg(QDir::toNativeSeparators(error.path));
    return what + QLatin1Char('\n') + reason + QLatin1Char('\n')
        + tr("Изменённые уставки действуют до закрытия программы.");
}

// The result code is ignored and Accepted is always reported, so a caller cannot tell Escape from
// Enter.
void ValueInputDialog::done(int)
{
    // A window closed before it was ever shown has no field yet; building it here gives the reads
    // below something to read.
    ensureBuilt();
    panel_self_ust->finishEditing();
    if (DecimalVisible)
        EditorValueFloat = fieldNumber(edResult->text(), edResult->separator());
    else
        EditorValue = wholeFieldNumber(edResult->text());
    // A limit serves one question only: the caller has to set it again before the next one.
    UstavkaRange = 0.0;
    QDialog::done(QDialog::Accepted);
}

} // namespace vepe
