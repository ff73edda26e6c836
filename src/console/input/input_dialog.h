#pragma once

// The quick input window: the operator types a value on the keypad (or a
// keyboard) or picks one of the sixteen presets, and the window closes.
// Callers set the properties, call execOver() and read the value back. Every
// way of closing it (Enter, Escape, a preset button, the close box) keeps
// what the value field holds: there is no cancel. Edited presets are saved
// at once; when that fails the window says why and keeps the edit for as
// long as it lives.

#include "widgets/built_on_first_show.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

class QLabel;

namespace vepe {

class InputField;
class InputKeypad;
class PresetPanel;
struct PresetSaveError;

class ValueInputDialog : public BuiltOnFirstShow<QDialog>
{
    Q_OBJECT
    Q_PROPERTY(double UstavkaRange MEMBER UstavkaRange)
    Q_PROPERTY(int EditorValue MEMBER EditorValue)
    Q_PROPERTY(double EditorValueFloat MEMBER EditorValueFloat)
    Q_PROPERTY(bool UstPanelVisible MEMBER UstPanelVisible)
    Q_PROPERTY(bool DecimalVisible MEMBER DecimalVisible)
    Q_PROPERTY(QString SetingsTitl MEMBER SetingsTitl)

public:
    explicit ValueInputDialog(QWidget *parent = nullptr);

    // The largest value accepted; back to 0 whenever the window closes.
    double UstavkaRange = 0.0;
    // The value in and out: EditorValue for whole numbers,
    // EditorValueFloat in decimal mode.
    int EditorValue = 0;
    double EditorValueFloat = 0.0;
    bool UstPanelVisible = false;
    bool DecimalVisible = false;
    // The preset set: "itemp" delivery setpoints, "itemo" advance setpoints.
    QString SetingsTitl;

    // Shows the window modal to owner's window and returns once it closed.
    // Only that window waits: the console's other windows, the protection
    // alarm above all, stay usable. Without an owner (or before the owner's
    // window exists) the whole application waits, as with exec().
    int execOver(QWidget *owner);

    // Every way of closing comes here: the value is taken from the field.
    void done(int result) override;
    // Each time the window opens it is set up from the properties.
    void setVisible(bool visible) override;

    InputField *edResult = nullptr;
    // "не больше …" while the typed number was replaced by the limit.
    QLabel *LabelLimit = nullptr;
    InputKeypad *keypad = nullptr;
    PresetPanel *panel_self_ust = nullptr;

    // What the window tells the operator when edited presets cannot be
    // saved: where, why (in the operator's words) and that the edit holds
    // until the console closes.
    static QString saveFailureText(const PresetSaveError &error);

private:
    void build() override;
    void prepare();
    void presetChosen(const QString &value);
    void presetsEdited(const QStringList &values);

    // Edited sets whose save failed, in file-position order: the window
    // shows them instead of the file until a save succeeds.
    QHash<QString, QStringList> m_unsavedPresets;
};

} // namespace vepe
