#pragma once

// The quick input window: the operator types a value on the keypad (or a
// keyboard) or picks one of the sixteen presets, and the window closes.
// Callers set the properties, call exec() and read the value back. Every
// way of closing it (Enter, Escape, a preset button, the close box) keeps
// what the value field holds: there is no cancel.

#include <QDialog>
#include <QString>

namespace vepe {

class InputField;
class InputKeypad;
class PresetPanel;

class TFInputWin : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(double UstavkaRange MEMBER UstavkaRange)
    Q_PROPERTY(int EditorValue MEMBER EditorValue)
    Q_PROPERTY(double EditorValueFloat MEMBER EditorValueFloat)
    Q_PROPERTY(bool UstPanelVisible MEMBER UstPanelVisible)
    Q_PROPERTY(bool DecimalVisible MEMBER DecimalVisible)
    Q_PROPERTY(QString SetingsTitl MEMBER SetingsTitl)

public:
    explicit TFInputWin(QWidget *parent = nullptr);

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

    // Every way of closing comes here: the value is taken from the field.
    void done(int result) override;
    // Each time the window opens it is set up from the properties.
    void setVisible(bool visible) override;

    InputField *edResult = nullptr;
    InputKeypad *keypad = nullptr;
    PresetPanel *panel_self_ust = nullptr;

private:
    void prepare();
    void presetChosen(const QString &value);
    void presetsEdited(const QStringList &values);
};

} // namespace vepe
