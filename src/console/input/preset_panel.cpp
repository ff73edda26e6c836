/*
 * Builds a grid of cells that each hold a push button and an edit field, and moves the values
 * between the two as edit mode starts and ends. The button captions are the panel's store of
 * presets: setPresets() writes them, presets() reads them and a click sends one out. The checked
 * state of btUstEdit is the edit mode, and every change of it runs setEditing(). That copies
 * captions into the fields on the way in, and field texts into the captions on the way out.
 */
#include "console/input/preset_panel.h"

#include "console/input/input_field.h"
#include "console/input/input_glyphs.h"
#include "console/input/input_metrics.h"
#include "widgets/header_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vepe {

namespace {

// Cells row by row from the top left: the preset button's number, the
// preset field's number and the position of the cell's value in the file.
struct CellPlace
{
    int button;
    int field;
    int position;
};

// The three numberings differ, so none can be worked out from another: the fifth cell is btUsp5
// and sEdit6 and takes position 7. The positions must stay a permutation of 0 to 15, because
// defaults() and presets() use them as indexes into lists of kCount values.
constexpr std::array<CellPlace, PresetPanel::kCount> kPlaces = {{
    {1, 2, 11}, {2, 3, 10}, {3, 4, 9}, {4, 5, 8},
    {5, 6, 7}, {6, 7, 6}, {7, 8, 5}, {8, 9, 4},
    {9, 10, 3}, {10, 11, 2}, {11, 12, 1}, {12, 13, 0},
    {13, 1, 12}, {14, 14, 13}, {15, 15, 14}, {16, 16, 15},
}};

constexpr int kColumns = 4;
constexpr int kCaptionPixels = 20;
constexpr int kValuePixels = 26;
constexpr QSize kEditButton(72, 44);
constexpr QSize kEditGlyph(30, 30);

int defaultStep(const QString &setName)
{
    if (setName == QLatin1String("itemp"))
        return 250;
    if (setName == QLatin1String("itemo"))
        return 6;
    return 0;
}

} // namespace

// header and panelUst are null until their build functions have run, so each is built before it
// joins the column.
PresetPanel::PresetPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("panel_self_ust"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(input::Spacing);
    buildHeader();
    column->addWidget(header);
    buildCells();
    column->addWidget(panelUst, 1);
}

void PresetPanel::buildHeader()
{
    header = new HeaderBar(tr("УСТАВКИ"), this);
    header->setObjectName(QStringLiteral("header"));
    header->setFont(input::boldFont(font(), kCaptionPixels));
    header->setFixedHeight(input::TopRowHeight);

    btUstEdit = new QPushButton(header);
    btUstEdit->setObjectName(QStringLiteral("btUstEdit"));
    btUstEdit->setCheckable(true);
    // Pressing the button leaves the keyboard focus where it is.
    btUstEdit->setFocusPolicy(Qt::NoFocus);
    btUstEdit->setAutoDefault(false);
    btUstEdit->setFixedSize(kEditButton);
    btUstEdit->setIcon(editGlyph(kEditGlyph, palette().color(QPalette::ButtonText)));
    btUstEdit->setIconSize(kEditGlyph);
    btUstEdit->setAccessibleName(tr("Изменить уставки"));
    // Bound to toggled rather than clicked, so that the setChecked() call in finishEditing() ends
    // edit mode just as a press does.
    connect(btUstEdit, &QPushButton::toggled, this, &PresetPanel::setEditing);

    auto *row = new QHBoxLayout(header);
    // The right margin equals the gap above and below the button: (64 - 44) / 2 = 10 pixels.
    row->setContentsMargins(0, 0, (input::TopRowHeight - kEditButton.height()) / 2, 0);
    row->addStretch(1);
    row->addWidget(btUstEdit);
}

void PresetPanel::buildCells()
{
    panelUst = new QWidget(this);
    panelUst->setObjectName(QStringLiteral("panelUst"));
    // The sheet's selector names QPushButton, so the fields get their minimum size by a call of
    // their own below.
    panelUst->setStyleSheet(input::keyStyleSheet());
    auto *grid = new QGridLayout(panelUst);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(input::Spacing);

    for (int i = 0; i < kCount; ++i) {
        const CellPlace &place = kPlaces[i];
        Cell &cell = m_cells[i];
        cell.position = place.position;

        cell.button = new QPushButton(panelUst);
        cell.button->setObjectName(QStringLiteral("btUsp%1").arg(place.button));
        cell.button->setFocusPolicy(Qt::NoFocus);
        cell.button->setAutoDefault(false);
        cell.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        cell.button->setFont(input::boldFont(font(), kValuePixels));
        // The lambda keeps the button, not its text, so a click sends the caption shown at that
        // moment.
        connect(cell.button, &QPushButton::clicked, this, [this, button = cell.button] {
            emit presetChosen(button->text());
        });

        cell.field = new InputField(panelUst);
        cell.field->setObjectName(QStringLiteral("sEdit%1").arg(place.field));
        cell.field->setAlignment(Qt::AlignCenter);
        cell.field->setMinimumSize(input::KeyWidth, input::KeyHeight);
        cell.field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        cell.field->setFont(input::boldFont(font(), kValuePixels));
        connect(cell.field, &InputField::entered, this, &PresetPanel::finishEditing);
        cell.field->setAccessibleName(tr("Уставка %1 из %2").arg(place.position + 1).arg(kCount));

        // The button and the field share the cell; one of them is shown.
        cell.stack = new QStackedLayout;
        // The first widget added to a stacked layout becomes the current one, so the cell starts
        // out showing its button.
        cell.stack->addWidget(cell.button);
        cell.stack->addWidget(cell.field);
        grid->addLayout(cell.stack, i / kColumns, i % kColumns);
    }
}

QStringList PresetPanel::defaults(const QString &setName)
{
    QStringList values;
    values.resize(kCount);
    // For "itemp", btUsp1 puts "0" at position 11 and btUsp16 puts "3750" at position 15.
    for (const CellPlace &place : kPlaces)
        values[place.position] = QString::number((place.button - 1) * defaultStep(setName));
    return values;
}

void PresetPanel::setPresets(const QStringList &values)
{
    // value() gives an empty text for a position past the end, so a short list blanks the
    // remaining buttons.
    for (const Cell &cell : m_cells)
        showPreset(cell, values.value(cell.position));
}

void PresetPanel::showPreset(const Cell &cell, const QString &value)
{
    cell.button->setText(value);
    // Not the bare number: the keypad has keys with the same captions.
    cell.button->setAccessibleName(tr("Уставка %1").arg(value));
}

QStringList PresetPanel::presets() const
{
    QStringList values;
    values.resize(kCount);
    for (const Cell &cell : m_cells)
        values[cell.position] = cell.button->text();
    return values;
}

void PresetPanel::setLimit(double limit)
{
    // The null separator stands for whole numbers only.
    for (const Cell &cell : m_cells)
        cell.field->setLimit(limit, QChar());
}

void PresetPanel::finishEditing()
{
    // Does nothing when the button is already released: toggled is not emitted then, and so
    // neither is presetsEdited.
    btUstEdit->setChecked(false);
}

// Leaving edit mode always takes over the field texts; there is no way out that keeps the old
// captions.
void PresetPanel::setEditing(bool editing)
{
    for (const Cell &cell : m_cells) {
        if (editing)
            cell.field->setFieldText(cell.button->text());
        else
            showPreset(cell, cell.field->text());
        cell.stack->setCurrentWidget(editing ? static_cast<QWidget *>(cell.field) : cell.button);
    }
    // Emitted after the loop, since presets() reads the captions and all of them must be updated
    // by then.
    if (!editing)
        emit presetsEdited(presets());
}

} // namespace vepe
