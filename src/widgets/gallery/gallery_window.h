#pragma once

// A dark window with every console control in a few typical states.

#include <QMainWindow>

namespace vepe {

class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

private:
    QWidget *displaysPanel();
    QWidget *lampsPanel();
    QWidget *wheelsPanel();
    QWidget *switchesPanel();
    QWidget *buttonsPanel();
};

} // namespace vepe
