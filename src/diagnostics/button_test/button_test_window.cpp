#include "diagnostics/button_test/button_test_window.h"

#include "device/commands.h"
#include "device/controller.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QTimer>

#include <optional>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kRefreshMs = 150;
constexpr int kPictureSize = 48;

// The six pictures in index order: push released/pressed, left turn
// idle/turning, right turn idle/turning.
constexpr const char *kPictureFiles[kInputPictureCount] = {
    ":/button_test/push_released.svg",  ":/button_test/push_pressed.svg",
    ":/button_test/turn_left_idle.svg", ":/button_test/turn_left_active.svg",
    ":/button_test/turn_right_idle.svg", ":/button_test/turn_right_active.svg",
};

QPixmap picture(const char *file, qreal pixelRatio)
{
    QSvgRenderer renderer(QString::fromLatin1(file));
    QPixmap pixmap(QSize(kPictureSize, kPictureSize) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, kPictureSize, kPictureSize));
    return pixmap;
}

} // namespace

ButtonTestWindow::ButtonTestWindow(Controller &controller, QWidget *parent) : BuiltOnFirstShow(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("FormTest"));
    setWindowTitle(tr("Тест кнопок"));
    // The images as the window is designed: push inputs released, turns idle.
    for (std::size_t i = 0; i < kInputImages.size(); ++i)
        m_shown[i] = kInputImages[i].base == 0 ? 1 : kInputImages[i].base;
    TimerUpd = named(new QTimer(this), "TimerUpd");
    TimerUpd->setInterval(kRefreshMs);
    connect(TimerUpd, &QTimer::timeout, this, &ButtonTestWindow::refreshButtons);
}

void ButtonTestWindow::build()
{
    // Built on the first test: the pictures are drawn from their SVG files.
    for (int i = 0; i < kInputPictureCount; ++i)
        m_pictures[static_cast<std::size_t>(i)] = picture(kPictureFiles[i], devicePixelRatioF());

    sGroupBox1 = named(new QGroupBox(tr("Кнопки и энкодер")), "sGroupBox1");
    auto *grid = new QGridLayout(sGroupBox1);
    grid->setHorizontalSpacing(18);
    // What each image stands for, in the order of kInputImages, for a
    // screen reader; its state follows in the description.
    const QString inputNames[] = {
        tr("Кнопка 1"), tr("Кнопка 2"), tr("Кнопка 3"),
        tr("Энкодер 1, нажатие"), tr("Энкодер 2, нажатие"),
        tr("Энкодер 1, поворот вправо"), tr("Энкодер 1, поворот влево"),
        tr("Энкодер 2, поворот вправо"), tr("Энкодер 2, поворот влево"),
    };
    static_assert(std::size(inputNames) == kInputImages.size());
    for (std::size_t i = 0; i < kInputImages.size(); ++i) {
        m_images[i] = named(new QLabel, kInputImages[i].name);
        m_images[i]->setAlignment(Qt::AlignCenter);
        m_images[i]->setMinimumSize(kPictureSize, kPictureSize);
        m_images[i]->setAccessibleName(inputNames[i]);
    }
    // The three buttons with their captions in the first row.
    const QString buttons[] = {tr("Кнопка 1"), tr("Кнопка 2"), tr("Кнопка 3")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(m_images[static_cast<std::size_t>(i)], 0, i);
        auto *caption = new QLabel(buttons[i]);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 1, i);
    }
    // Each encoder: left turn, push, right turn.
    const auto encoder = [this](const QString &title, std::size_t left, std::size_t push, std::size_t right) {
        auto *box = new QGroupBox(title);
        auto *row = new QHBoxLayout(box);
        for (std::size_t i : {left, push, right})
            row->addWidget(m_images[i]);
        return box;
    };
    grid->addWidget(encoder(tr("Энкодера 1"), 6, 3, 5), 2, 0, 1, 3);
    grid->addWidget(encoder(tr("Энкодера 2"), 8, 4, 7), 3, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGroupBox1);
    setFixedSize(sizeHint());

    for (std::size_t i = 0; i < kInputImages.size(); ++i)
        showPicture(i, m_shown[i]);
}

int ButtonTestWindow::openOver(QWidget *owner)
{
    ensureBuilt();
    if (owner)
        move(owner->window()->frameGeometry().center() - rect().center());
    return execModalTo(*this, owner);
}

void ButtonTestWindow::showPicture(std::size_t image, int index)
{
    m_shown[image] = index;
    m_images[image]->setPixmap(m_pictures[static_cast<std::size_t>(index)]);
    // The pictures in kPictureFiles' order: a push released or pressed, a
    // turn idle or active.
    const bool active = index % 2 == 1;
    const bool push = index < 2;
    m_images[image]->setAccessibleDescription(push ? (active ? tr("нажата") : tr("отпущена"))
                                                   : (active ? tr("поворот") : tr("покой")));
}

void ButtonTestWindow::refreshButtons()
{
    if (!m_controller.device().controllerApplication())
        return;
    ensureBuilt();
    sGroupBox1->setEnabled(true);
    m_controller.tick(
        m_reading, this,
        [] {
            std::uint32_t word = 0;
            return ReadInputStates(word) ? std::optional<std::uint32_t>(word) : std::nullopt;
        },
        [this](std::optional<std::uint32_t> word) {
            if (!word)
                return; // the images keep their state
            const auto indexes = inputPictureIndexes(*word);
            for (std::size_t i = 0; i < indexes.size(); ++i)
                showPicture(i, indexes[i]);
        });
}

void ButtonTestWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    TimerUpd->start();
    sGroupBox1->setEnabled(false);
}

void ButtonTestWindow::done(int result)
{
    // However the window closes, the controller leaves its test mode.
    m_controller.post(this, [] { WriteButtonTestMode(false); });
    TimerUpd->stop();
    QDialog::done(result);
}

} // namespace vepe
