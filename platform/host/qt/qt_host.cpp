// The desktop host: one resizable window that shows the framebuffer, at most once a frame, and turns the
// desktop's keys, mouse, wheel, drops and closing into host events. The desktop's clipboard carries text and
// DIBs. On a dense display every framebuffer pixel becomes a square of whole device pixels.
#include "host/host.h"

#include "gdi/surface.h"

#include <QBitmap>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace user {
// Defined with the window manager's code; key() lets it fill the event's extended flag through the
// pointer.
int ScanCodeOf(int vk, bool* extended);
}

namespace host {
namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 600;
// The shortest time between two frames that present() draws: 16 ms, about 60 a second.
constexpr long kFrameNs = 16'000'000;
// The shortest time between two looks at Qt's queue from pending(): 2 ms.
constexpr long kPollNs = 2'000'000;

// The coarse clock is cheap to read but moves in steps of a kernel tick, so it serves only to pace
// polling and drawing. The time that the program sees comes from now().
long CoarseNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return ts.tv_sec * 1'000'000'000L + ts.tv_nsec;
}

// Maps a Qt key to a Windows virtual-key code, or 0 when the table has none; key() then tries the
// text. Both characters of a punctuation key give the same code, so a press and its release match
// even if Shift changes in between.
int VirtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // Both ranges run without gaps, so F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    default: return 0;
    }
}

// Shifted punctuation keys report their shifted key; the number row too.
int VirtualKeyOfText(const QString& text)
{
    if (text.size() != 1)
        return 0;
    static const char kShifted[] = "!@#$%^&*()";
    QChar c = text[0];
    if (c.unicode() < 128) {
        // The position in the string gives the digit: '!' is at 0 and gives '1', '(' is at 8 and
        // gives '9', and ')' is at 9, where 10 % 10 gives '0'.
        const char* p = std::strchr(kShifted, static_cast<char>(c.unicode()));
        // strchr also finds the terminating zero when the character is NUL; the test of *p rejects
        // that match.
        if (p && *p)
            return '0' + static_cast<int>((p - kShifted + 1) % 10);
    }
    return 0;
}

class DesktopHost;

// Turns Qt's callbacks into events at the end of the host's queue. It runs only while Qt processes
// events, that is, from within the host's poll(), pending() or wait(), or while the host sets the
// window up.
class Window final : public QRasterWindow {
public:
    explicit Window(DesktopHost& host) : host_(host) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { button(event, EventType::ButtonDown); }
    void mouseReleaseEvent(QMouseEvent* event) override { button(event, EventType::ButtonUp); }
    // Qt delivers the second press of a double click both as a press and as a double click; the press alone is
    // passed on, and the desktop finds the double click by its own timing.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void button(QMouseEvent* event, EventType type);
    void key(QKeyEvent* event, bool down);
    DesktopHost& host_;
};

class MimeData final : public QMimeData {
public:
    std::string text;
    std::vector<BYTE> dib;
    bool hasTextData = false;
    bool hasDib = false;
};

// Input and drawing meet here. Window appends to events, and poll() hands them on. Drawing goes
// the other way: damage to the screen sets dirty, flush() converts the damaged part into image,
// and paintEvent() draws image. Everything runs on the thread that calls the host, since Qt gets
// its turn only inside these methods.
class DesktopHost final : public host::Host {
public:
    DesktopHost(int width, int height, int depth) : window(*this)
    {
        // The screen is never made smaller than the window's minimum size, so the two agree from
        // the start. The format is read back below, and the picture and window take their size
        // from it.
        gdi::SetScreenFormat(std::max(width, kMinWidth), std::max(height, kMinHeight), depth);
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        image = QImage(f.width, f.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        window.setMinimumSize(QSize(kMinWidth, kMinHeight));
        window.resize(f.width, f.height);
        window.setTitle("Pictorix");
        window.show();
        // The callback is a plain function without a context pointer, so Damaged() finds the host
        // through Current(). Until Install() has run, damage does not set dirty; the present()
        // below shows the first picture.
        gdi::SetDamageNotify(&Damaged);
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
            // Our own publishClipboard() raises this signal as well; only changes made by other
            // programs become events.
            if (ownsClipboard())
                return;
            Event e;
            e.type = EventType::Clipboard;
            events.push_back(std::move(e));
        });
        present();
    }

    void poll(std::deque<Event>& out) override
    {
        // Marking the time here lets a pending() that follows within 2 ms skip Qt's queue.
        lastPoll = CoarseNs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        while (!events.empty()) {
            out.push_back(std::move(events.front()));
            events.pop_front();
        }
    }

    // The desktop's events are looked at every couple of milliseconds, so that a poll on every row of a long
    // operation costs next to nothing.
    bool pending() override
    {
        if (!events.empty())
            return true;
        long now = CoarseNs();
        // Within 2 ms of the last look the answer is false without asking Qt, so new input may be
        // noticed that much later. Events already in our queue were reported above.
        if (now - lastPoll < kPollNs)
            return false;
        lastPoll = now;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !events.empty();
    }

    void wait(int timeoutMs) override
    {
        if (!events.empty())
            return;
        // present() may put the drawing off to a later frame. The flush() after it ignores the
        // frame limit, so the latest picture is on its way before the program sleeps.
        present();
        flush();
        QTimer timer;
        timer.setSingleShot(true);
        bool timedOut = false;
        // With a negative timeout the timer never starts, and only an event or the window's
        // disappearance ends the loop. With 0 the timer fires on the first pass through Qt's
        // queue.
        if (timeoutMs >= 0) {
            QObject::connect(&timer, &QTimer::timeout, [&] { timedOut = true; });
            timer.start(timeoutMs);
        }
        // Sleeps in the desktop's event loop until something arrives: no processor time while idle.
        while (events.empty() && !timedOut && window.isVisible()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // Damage that arises while Qt runs is drawn here, since nobody calls present() during
            // the wait.
            if (dirty)
                flush();
        }
        lastPoll = CoarseNs();
    }

    void present() override
    {
        long now = CoarseNs();
        // Less than 16 ms after the last frame the damage is left where it is and keeps gathering.
        // The next present() that comes late enough, or the next wait(), draws it all in one go.
        if (now - lastPresent < kFrameNs) {
            dirty = true;
            return;
        }
        flush();
    }

    // Copies what changed into the window's picture and asks for a repaint.
    void flush()
    {
        lastPresent = CoarseNs();
        dirty = false;
        // Taking the damage hands over its record, so from here on this method must bring the
        // picture up to date; whatever it skipped would stay stale on the window.
        gdi::Damage d = gdi::TakeDamage();
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        // The screen format can change between two frames, for instance after a Resize event. A
        // new QImage holds undefined pixels, so the palette flag is set to force a full copy.
        if (image.width() != f.width || image.height() != f.height) {
            image = QImage(f.width, f.height, QImage::Format_RGB32);
            d.paletteChanged = true;
        }
        RECT r = d.bounds;
        // A palette change can alter the colour of any pixel, even where nothing was drawn, so the
        // whole screen is converted again.
        if (d.paletteChanged)
            r = {0, 0, f.width, f.height};
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
        // bytesPerLine() counts bytes and the conversion wants pixels of 4 bytes, hence the
        // division.
        int stride = static_cast<int>(image.bytesPerLine() / 4);
        // The target pointer is that of the rectangle's top left corner. With a stride of 1024,
        // top 2 and left 5, it lies 2 * 1024 + 5 = 2053 pixels in.
        gdi::ScreenToRgb32(r, bits + static_cast<std::ptrdiff_t>(r.top) * stride + r.left, stride);
        // The conversion yields 0x00RRGGBB, while Format_RGB32 expects the top byte to be 0xFF.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                bits[static_cast<std::ptrdiff_t>(y) * stride + x] |= 0xFF000000u;
        // Only schedules a repaint; paintEvent() runs when Qt next processes events.
        window.update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }

    DWORD now() override
    {
        using namespace std::chrono;
        // Counts from the construction of this host. The 32-bit value wraps round to 0 after about
        // 49.7 days.
        return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
    }

    void setTitle(const std::string& t) override { window.setTitle(QString::fromUtf8(t.c_str())); }

    void setIcon(int width, int height, const std::vector<std::uint32_t>& pixels,
                 const std::vector<BYTE>& transparent) override
    {
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                // A masked pixel becomes fully transparent, any other fully opaque. Both vectors
                // must hold width * height entries, because the index is not checked.
                icon.setPixel(x, y, transparent[i] ? 0u : (0xFF000000u | pixels[i]));
            }
        window.setIcon(QIcon(QPixmap::fromImage(icon)));
    }

    void setCursor(const CursorImage& c) override
    {
        // A hidden cursor returns before the masks are read, so its masks may be empty. Otherwise
        // each must hold the full 128 bytes.
        if (c.hidden) {
            window.setCursor(Qt::BlankCursor);
            return;
        }
        QImage black(32, 32, QImage::Format_Mono);
        QImage mask(32, 32, QImage::Format_Mono);
        black.fill(0);
        mask.fill(0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Each row takes 4 bytes with the leftmost pixel in the highest bit. Pixel x = 10,
                // y = 1 is in byte 1 * 4 + 1 = 5, at bit 7 - 2 = 5.
                std::size_t i = static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x / 8);
                bool andBit = (c.andMask[i] >> (7 - x % 8)) & 1;
                bool xorBit = (c.xorMask[i] >> (7 - x % 8)) & 1;
                // Shown where the AND mask is clear (or the pixel inverts); black unless XOR makes it white.
                bool shown = !andBit || xorBit;
                mask.setPixel(x, y, shown ? 1 : 0);
                black.setPixel(x, y, shown && !xorBit ? 1 : 0);
            }
        window.setCursor(QCursor(QBitmap::fromImage(black), QBitmap::fromImage(mask), c.hotX, c.hotY));
    }

    // Program coordinates count from the window's top left corner, while Qt places the pointer on
    // the whole desktop.
    void warpPointer(int x, int y) override { QCursor::setPos(window.mapToGlobal(QPoint(x, y))); }

    bool clipboardText(std::string& text) override
    {
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        if (!m || !m->hasText())
            return false;
        text = m->text().toStdString();
        return true;
    }

    // Builds a packed 24-bit DIB from whatever image format the clipboard offers: a 40-byte
    // header, no colour table, then the rows.
    bool clipboardDib(std::vector<BYTE>& dib) override
    {
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        if (!m || !m->hasImage())
            return false;
        QImage picture = qvariant_cast<QImage>(m->imageData()).convertToFormat(QImage::Format_RGB888);
        if (picture.isNull())
            return false;
        int w = picture.width(), h = picture.height();
        // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
        std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
        // Zero filling also sets the fields not written below: compression 0 means plain RGB, and
        // the colour count 0 means no table. The row padding is zero too.
        dib.assign(40 + stride * static_cast<std::size_t>(h), 0);
        auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(dib.data() + at, &v, 4); };
        put32(0, 40);
        put32(4, static_cast<std::uint32_t>(w));
        put32(8, static_cast<std::uint32_t>(h));
        // Planes and bit count are 16-bit little-endian fields, so writing the low byte is enough.
        dib[12] = 1;
        dib[14] = 24;
        put32(20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
        for (int y = 0; y < h; ++y) {
            // A positive height means that rows are stored bottom-up, so row 0 of the DIB takes
            // the last scan line.
            const uchar* src = picture.constScanLine(h - 1 - y);
            BYTE* row = dib.data() + 40 + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < w; ++x) {
                const std::size_t at = static_cast<std::size_t>(x) * 3;
                // RGB888 stores red first and a DIB stores blue first, so the outer two bytes
                // change places.
                row[at] = src[at + 2];
                row[at + 1] = src[at + 1];
                row[at + 2] = src[at];
            }
        }
        return true;
    }

    // Offers the text and the picture together in one object that replaces the previous clipboard
    // contents. A null argument leaves its format out.
    void publishClipboard(const std::string* text, const std::vector<BYTE>* dib) override
    {
        auto* data = new QMimeData;
        if (text)
            data->setText(QString::fromUtf8(text->data(), static_cast<int>(text->size())));
        // Shorter data cannot hold the 40-byte header, whose fields are read below at fixed
        // offsets.
        if (dib && dib->size() >= 40) {
            // A BMP file is the DIB behind a 14-byte file header.
            std::uint32_t headerSize = 0, colors = 0;
            std::memcpy(&headerSize, dib->data(), 4);
            WORD bits = 0;
            std::memcpy(&bits, dib->data() + 14, 2);
            std::memcpy(&colors, dib->data() + 32, 4);
            // With up to 8 bits per pixel a colour count of 0 stands for the full table: 1 bit
            // gives 2 entries, 4 bits 16 and 8 bits 256.
            if (bits <= 8 && colors == 0)
                colors = 1u << bits;
            // The file header must say where the pixels begin. An 8-bit DIB with a full table has
            // them at 14 + 40 + 256 * 4 = 1078, a 24-bit one without a table at 14 + 40 = 54.
            std::uint32_t offset = 14 + headerSize + colors * 4;
            std::uint32_t size = 14 + static_cast<std::uint32_t>(dib->size());
            QByteArray bmp(14, 0);
            bmp[0] = 'B';
            bmp[1] = 'M';
            std::memcpy(bmp.data() + 2, &size, 4);
            std::memcpy(bmp.data() + 10, &offset, 4);
            bmp.append(reinterpret_cast<const char*>(dib->data()), static_cast<int>(dib->size()));
            QImage picture;
            // The decoded image lets other programs ask for any image format Qt can write; the BMP
            // bytes are offered even when Qt cannot decode them.
            if (picture.loadFromData(bmp, "BMP"))
                data->setImageData(picture);
            data->setData("image/bmp", bmp);
        }
        // Set before the call below, because dataChanged may be raised inside it and its handler
        // compares against this pointer. The clipboard takes ownership of the object, so it must
        // not be deleted here.
        ownData = data;
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // Compares addresses only and does not look into the object behind ownData.
    bool ownsClipboard() override { return ownData && QGuiApplication::clipboard()->mimeData() == ownData; }

    // Only notes that there is something to draw. Drawing from here would run in the middle of
    // whatever operation touched the screen.
    static void Damaged()
    {
        if (auto* h = dynamic_cast<DesktopHost*>(Current()))
            h->dirty = true;
    }

    Window window;
    QImage image;
    std::deque<Event> events;
    long lastPoll = 0;
    long lastPresent = 0;
    bool dirty = false;
    // Serves to recognise our own clipboard contents; the clipboard owns the object.
    const QMimeData* ownData = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

void Window::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Whole pixels: no smoothing however the display scales.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The whole picture is drawn whichever part Qt asked for. The rectangle has the picture's own
    // size in window units, so enlarging comes only from the display's scale factor.
    p.drawImage(QRect(0, 0, host_.image.width(), host_.image.height()), host_.image);
}

// Only reports the size, raised to the minimum. The screen keeps its format until someone acts on
// the event, and flush() then makes a picture to match.
void Window::resizeEvent(QResizeEvent*)
{
    Event e;
    e.type = EventType::Resize;
    e.width = std::max(width(), kMinWidth);
    e.height = std::max(height(), kMinHeight);
    host_.events.push_back(e);
}

// Shared by presses and releases. The key code is tried first and the typed character second,
// since Shift+1 arrives from Qt as the key '!' and has to become '1' again.
void Window::key(QKeyEvent* event, bool down)
{
    int vk = VirtualKey(event->key());
    if (!vk)
        vk = VirtualKeyOfText(event->text());
    if (!vk) {
        // A key without a virtual-key code still delivers its characters as text. Its release
        // produces nothing.
        if (down && !event->text().isEmpty()) {
            Event t;
            t.type = EventType::Text;
            t.text = event->text().toStdString();
            host_.events.push_back(t);
        }
        return;
    }
    Event e;
    e.type = down ? EventType::KeyDown : EventType::KeyUp;
    e.vk = vk;
    e.scan = user::ScanCodeOf(vk, &e.extended);
    e.repeat = event->isAutoRepeat();
    host_.events.push_back(e);
    // Characters beyond ASCII come as text beside the key.
    QString text = event->text();
    // Releases are left out, or the character would arrive twice. ASCII text is not sent, because
    // the key event already stands for it.
    if (down && !text.isEmpty() && text[0].unicode() >= 128) {
        Event t;
        t.type = EventType::Text;
        t.text = text.toStdString();
        host_.events.push_back(t);
    }
}

void Window::keyPressEvent(QKeyEvent* event)
{
    key(event, true);
}
void Window::keyReleaseEvent(QKeyEvent* event)
{
    key(event, false);
}

void Window::button(QMouseEvent* event, EventType type)
{
    Event e;
    e.type = type;
    QPointF p = event->position();
    // Positions are window units, which match framebuffer pixels because paintEvent() draws the
    // picture unscaled from the corner. The cast drops the fraction.
    e.x = static_cast<int>(p.x());
    e.y = static_cast<int>(p.y());
    switch (event->button()) {
    case Qt::RightButton: e.button = 1; break;
    case Qt::MiddleButton: e.button = 2; break;
    // The left button and any extra buttons of the mouse arrive as button 0.
    default: e.button = 0; break;
    }
    host_.events.push_back(e);
}

void Window::mouseMoveEvent(QMouseEvent* event)
{
    Event e;
    e.type = EventType::MouseMove;
    e.x = static_cast<int>(event->position().x());
    e.y = static_cast<int>(event->position().y());
    host_.events.push_back(e);
}

void Window::wheelEvent(QWheelEvent* event)
{
    // Qt counts 120 units to a notch, so a delta of 240 gives 2 and -120 gives -1. Horizontal
    // movement is not looked at.
    int notches = event->angleDelta().y() / 120;
    if (!notches)
        return;
    Event e;
    e.type = EventType::Wheel;
    e.delta = notches;
    e.x = static_cast<int>(event->position().x());
    e.y = static_cast<int>(event->position().y());
    host_.events.push_back(e);
}

void Window::focusOutEvent(QFocusEvent*)
{
    Event e;
    e.type = EventType::FocusLost;
    host_.events.push_back(e);
}

void Window::focusInEvent(QFocusEvent*) {}

bool Window::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close: {
        // Closing asks the program (WM_CLOSE); it decides whether the window goes.
        Event e;
        e.type = EventType::Close;
        host_.events.push_back(e);
        // Ignoring the event and returning without the base class keeps the window open.
        event->ignore();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves both
        // cases.
        auto* d = static_cast<QDropEvent*>(event);
        // Drags without URLs are not accepted, so the desktop shows that they cannot be dropped
        // here.
        if (d->mimeData() && d->mimeData()->hasUrls())
            d->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        Event e;
        e.type = EventType::Drop;
        e.x = static_cast<int>(d->position().x());
        e.y = static_cast<int>(d->position().y());
        // Only local files have a path to pass on. Dropping one file and one web link gives a
        // single path, and a drop of links alone queues no event.
        for (const QUrl& url : d->mimeData()->urls())
            if (url.isLocalFile())
                e.files.push_back(url.toLocalFile().toStdString());
        if (!e.files.empty())
            host_.events.push_back(e);
        d->acceptProposedAction();
        return true;
    }
    default: return QRasterWindow::event(event);
    }
}

} // namespace

bool InstallQt(int& argc, char** argv, int width, int height, int depth)
{
    // Qt ends the process when it cannot reach a display, so the check comes before the
    // application object exists. An empty variable counts as unset.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return false;
    // Has to be set before the application object is made. It rounds the scale factor to a whole
    // number, 1.5 to 2 for instance, which keeps framebuffer pixels square and equal.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt allows one application object at a time, so later calls reuse this one. It keeps a
    // reference to argc, which must therefore outlive it.
    static QGuiApplication* app = nullptr;
    if (!app) {
        app = new QGuiApplication(argc, argv);
        if (QGuiApplication::primaryScreen() == nullptr)
            return false;
    }
    // One missing dimension is enough to have both chosen here. With 1920 x 1040 available the
    // window becomes 1440 x 780, and never less than the minimum.
    if (width <= 0 || height <= 0) {
        // Fits the host's screen.
        QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        width = std::max(kMinWidth, avail.width() * 3 / 4);
        height = std::max(kMinHeight, avail.height() * 3 / 4);
    }
    // The application object must exist by now, because the constructor creates and shows a window
    // and reaches for the clipboard.
    Install(std::make_unique<DesktopHost>(width, height, depth));
    return true;
}

} // namespace host
