#pragma once

// The sensor base window "База обмеров": the measurement base as a list of
// groups (one per comment) or as the records of one group. It adds the
// amplitudes that the control values window shows with what the operator
// typed, deletes, renames groups (a name that exists merges them), exports
// the grid to a spreadsheet or CSV and takes over the Access base of an
// older installation. The base is connected while the window is shown.

#include "sensorbase/sensor_base.h"
#include "widgets/built_on_first_show.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class QGroupBox;

namespace vepe {

class BaseTableModel;

class SensorBaseWindow : public BuiltOnFirstShow<QMainWindow>
{
    Q_OBJECT
public:
    explicit SensorBaseWindow(QWidget *parent = nullptr);
    ~SensorBaseWindow() override;

    // The values the control values window shows: the VAR and CONST
    // amplitudes in hundredths (1205 is 12.05) and their ratio. An added
    // record stores them.
    void setShownAmplitudes(std::int32_t varHundredths, std::int32_t constHundredths);
    void setVarConstRatio(double ratio);

    // Shows the window centred over owner (the first time) and raises it.
    void showOver(QWidget *owner);

    // The group list; view mode false.
    void BaseReload();

    // The listing the grid shows, and whether it shows one group's records.
    const BaseTable &shownTable() const;
    bool recordsShown() const { return m_recordsShown; }
    // The base the window works on (connected while it is shown).
    SensorBase &base() { return m_base; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Gaining the focus checks a server connection and makes it again when
    // the server went away meanwhile.
    void changeEvent(QEvent *event) override;

private:
    void build() override;
    void buildToolBar();
    QGroupBox *buildInput();
    QWidget *buildValues();
    void buildMenu();

    void openBase();
    void closeBase();
    void connectBase();
    // Opens the base at location; false (the window shows why) when it cannot.
    bool connectTo(const BaseLocation &location);
    void showGroupList();
    void showSelectedGroup();
    void renameSelectedGroup();
    void deleteSelectedGroup();
    void addMeasurement();
    void deleteMeasurement();
    void exportListing();
    void gridCellClicked(const QModelIndex &index);
    void openConnectionDialog();
    void importAccessBase();
    void updateImportAction();

    void showRecords(const QString &comment);
    void showTable(const BaseTable &table);
    void updateToolBar();
    void updateValues();
    void updateStatus();
    int currentRow() const;
    void reportError(const QString &text);

    SensorBase m_base;
    BaseTableModel *m_model = nullptr;
    bool m_recordsShown = false;
    std::int32_t m_varHundredths = 0;
    std::int32_t m_constHundredths = 0;
    double m_ratio = 0.0;
    bool m_placed = false;

    QToolBar *JvToolBar1 = nullptr;
    QToolButton *BList = nullptr;
    QToolButton *BFilter = nullptr;
    QToolButton *BEdit = nullptr;
    QToolButton *BDeleteGroop = nullptr;
    QToolButton *BAdd = nullptr;
    QToolButton *BDelete = nullptr;
    QToolButton *BExcrll = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *LETempInt1 = nullptr;
    QLineEdit *LETempInt2 = nullptr;
    QLineEdit *LETempStr3 = nullptr;
    QLineEdit *EComment = nullptr;
    QLabel *LVar = nullptr;
    QLabel *LConst = nullptr;
    QLabel *LVarConst = nullptr;
    QLabel *LVVar = nullptr;
    QLabel *LVConst = nullptr;
    QLabel *LVVarConst = nullptr;
    QTableView *DBGrid = nullptr;
    QStatusBar *StBar = nullptr;
    QLabel *m_statusPanel = nullptr;
    QLabel *m_locationPanel = nullptr;
    QAction *m_connectionAction = nullptr;
    QAction *m_importAction = nullptr;
};

} // namespace vepe
