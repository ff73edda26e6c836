#pragma once

// The preset half of the input window ("panel_self_ust"): a header with the
// edit button btUstEdit and, in panelUst, a 4 x 4 grid of preset buttons
// btUsp1 ... btUsp16. Each cell also holds a preset field (sEdit1 ...
// sEdit16) that replaces the button while the edit button is pressed.
// Values come in and go out in the order of their positions in the preset
// file, which is not the order of the cells.

#include <QFrame>
#include <QStringList>

#include <array>

class QPushButton;
class QStackedLayout;

namespace vepe {

class HeaderBar;
class InputField;

class PresetPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kCount = 16;
    static constexpr int kWidth = 405;

    explicit PresetPanel(QWidget *parent = nullptr);

    // The values of a set before anything is saved, in file-position order:
    // button K holds (K - 1) x 250 for "itemp", (K - 1) x 6 for "itemo" and 0
    // for any other set.
    static QStringList defaults(const QString &setName);

    // The button captions, in file-position order.
    void setPresets(const QStringList &values);
    QStringList presets() const;

    // The largest value a preset field accepts.
    void setLimit(double limit);

    // Releases the edit button when it is pressed, which leaves edit mode.
    void finishEditing();

    HeaderBar *header = nullptr;
    QPushButton *btUstEdit = nullptr;
    QWidget *panelUst = nullptr;

signals:
    void presetChosen(const QString &value);
    // Edit mode has ended; the buttons show the edited values.
    void presetsEdited(const QStringList &values);

private:
    struct Cell
    {
        QPushButton *button = nullptr;
        InputField *field = nullptr;
        QStackedLayout *stack = nullptr;
        int position = 0;
    };

    void buildHeader();
    void buildCells();
    void setEditing(bool editing);
    void showPreset(const Cell &cell, const QString &value);

    std::array<Cell, kCount> m_cells;
};

} // namespace vepe
