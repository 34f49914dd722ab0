/*
 * Checks pictures of windows by reducing rows and columns of pixels to runs of ink and comparing
 * or reporting those runs. The shared step is group, which turns a list of inked positions into
 * spans; the menu word search, the ring comparison and the search for title bar buttons go through
 * it. RingsMismatch tests a client area for one number of rings, and RingCountShown and
 * MenuHeightsFittingRings call it repeatedly to find an unknown count or menu height. Areas passed
 * in must lie inside the image, because pixels are read without a check.
 */
#include "rings_picture.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// How much darker than the background an outline is, in grey levels.
constexpr int OutlineContrast = 48;

// The mask drops the alpha byte, and the padding keeps leading zeros, so pure green reads #00ff00.
QString hex(QRgb pixel)
{
    return QStringLiteral("#%1").arg(pixel & 0xFFFFFFU, 6, 16, QLatin1Char('0'));
}

// A position joins the last span when it lies at most gap after that span's end; origin shifts the
// results to the caller's coordinates. With gap 8 and origin 0, ink at 3, 4, 12 and 21 gives 3-12
// and 21-21, as 12 is 8 past 4 but 21 is 9 past 12. A gap of 1 joins only neighbouring pixels.
std::vector<Span> group(const std::vector<bool>& inked, int origin, int gap)
{
    std::vector<Span> spans;
    for (int i = 0; i < int(inked.size()); ++i) {
        if (!inked[std::size_t(i)])
            continue;
        if (!spans.empty() && i + origin - spans.back().Last <= gap)
            spans.back().Last = i + origin;
        else
            spans.push_back({ i + origin, i + origin });
    }
    return spans;
}

QString describe(const std::vector<Span>& runs)
{
    QStringList parts;
    for (const Span& run : runs)
        parts.append(run.First == run.Last ? QString::number(run.First)
                                           : QStringLiteral("%1-%2").arg(run.First).arg(run.Last));
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(' '));
}

QString describe(const std::vector<int>& positions)
{
    QStringList parts;
    for (const int position : positions)
        parts.append(QString::number(position));
    return parts.join(QLatin1Char(' '));
}

// One centre line of the client area, from its start in steps of one pixel.
struct Line {
    QString Name;
    QPoint Start;
    QPoint Step;
    int Length = 0;
    // The centre and the distance between rings along the line.
    int Centre = 0;
    int RingStep = 0;
};

// Positions count from the line's start. With 2 rings on a line of 206 pixels, the centre is 103
// and the step 51, so the rings must begin at 1 and 52 and end at 153 and 204. That leaves pixels
// 0 and 205 outside, to be checked for the window's colour. Needs a count of at least 1.
QString lineMismatch(const QImage& image, const Line& line, int count, QRgb window)
{
    std::vector<int> firsts;
    std::vector<int> lasts;
    for (int i = count; i >= 1; --i)
        firsts.push_back(line.Centre - line.RingStep * i);
    for (int i = 1; i <= count; ++i)
        lasts.push_back(line.Centre + line.RingStep * i - 1);

    std::vector<bool> inked(std::size_t(line.Length));
    for (int i = 0; i < line.Length; ++i)
        inked[std::size_t(i)] = IsInk(image.pixel(line.Start + line.Step * i));
    const std::vector<Span> runs = group(inked, 0, 1);
    // Each ring crosses the line twice, and the number of runs must be right before the loop may
    // index them. The first half are left or top edges, compared by their first pixel, and the
    // second half right or bottom edges, compared by their last. How thick an outline is doesn't
    // matter, as long as the runs stay apart.
    bool fits = int(runs.size()) == 2 * count;
    for (int k = 0; fits && k < count; ++k) {
        fits = runs[std::size_t(k)].First == firsts[std::size_t(k)]
            && runs[std::size_t(count + k)].Last == lasts[std::size_t(k)];
    }
    if (!fits) {
        return QStringLiteral("%1: ink at %2, but the rings begin at %3 and end at %4")
            .arg(line.Name, describe(runs), describe(firsts), describe(lasts));
    }
    for (int i = 0; i < line.Length; ++i) {
        if (i >= firsts.front() && i <= lasts.back())
            continue;
        const QRgb pixel = image.pixel(line.Start + line.Step * i);
        if (pixel != window) {
            return QStringLiteral(
                "%1: pixel %2 outside the rings is %3, not the window's colour %4")
                .arg(line.Name)
                .arg(i)
                .arg(hex(pixel), hex(window));
        }
    }
    return {};
}

} // namespace

bool IsInk(QRgb pixel)
{
    // qGray weighs the channels, so strong colours count as ink too: pure green comes to 127, red
    // and blue to less.
    return qGray(pixel) < 128;
}

std::vector<Span> InkColumns(const QImage& image, const QRect& area, int gap)
{
    // Each column is scanned only down to its first ink pixel. Spans come back in image
    // coordinates, not relative to the area.
    std::vector<bool> inked(std::size_t(area.width()));
    for (int x = 0; x < area.width(); ++x) {
        for (int y = area.top(); y <= area.bottom() && !inked[std::size_t(x)]; ++y)
            inked[std::size_t(x)] = IsInk(image.pixel(area.left() + x, y));
    }
    return group(inked, area.left(), gap);
}

std::vector<Span> InkRows(const QImage& image, const QRect& area, int gap)
{
    std::vector<bool> inked(std::size_t(area.height()));
    for (int y = 0; y < area.height(); ++y) {
        for (int x = area.left(); x <= area.right() && !inked[std::size_t(y)]; ++x)
            inked[std::size_t(y)] = IsInk(image.pixel(x, area.top() + y));
    }
    return group(inked, area.top(), gap);
}

// The cheap checks of size, corners and centre come first, so their messages name a plain cause
// before the rings are compared. The count must be at least 1, as it divides the half sizes.
QString RingsMismatch(const QImage& image, const QRect& client, int count)
{
    const int halfWidth = client.width() / 2;
    const int halfHeight = client.height() / 2;
    const int stepX = halfWidth / count;
    const int stepY = halfHeight / count;
    // NOTE: closer than 3 pixels, the outlines of neighbouring rings may touch and their runs
    // of ink merge.
    if (stepX < 3 || stepY < 3) {
        return QStringLiteral("A client area of %1x%2 is too small to tell %3 rings apart")
            .arg(client.width())
            .arg(client.height())
            .arg(count);
    }
    // This corner sets the colour expected outside the rings. White or ink is refused, since the
    // ring check could then take the rings' own white or outline for background.
    const QRgb window = image.pixel(client.topLeft());
    if (window == qRgb(255, 255, 255) || IsInk(window))
        return QStringLiteral("The client area's corner is %1, which is no window colour")
            .arg(hex(window));
    for (const QPoint corner : { client.topRight(), client.bottomLeft(), client.bottomRight() }) {
        if (image.pixel(corner) != window) {
            return QStringLiteral(
                "The client area's corner (%1,%2) is %3, not the window's colour %4")
                .arg(corner.x() - client.left())
                .arg(corner.y() - client.top())
                .arg(hex(image.pixel(corner)), hex(window));
        }
    }
    const QPoint centre = client.topLeft() + QPoint(halfWidth, halfHeight);
    if (image.pixel(centre) != qRgb(255, 255, 255))
        return QStringLiteral("The centre is %1, not white").arg(hex(image.pixel(centre)));

    const Line row { QStringLiteral("row %1").arg(halfHeight), QPoint(client.left(), centre.y()),
        QPoint(1, 0), client.width(), halfWidth, stepX };
    const Line column { QStringLiteral("column %1").arg(halfWidth),
        QPoint(centre.x(), client.top()), QPoint(0, 1), client.height(), halfHeight, stepY };
    // Positions in the message are relative to the client area, and the column is compared only
    // when the row fits.
    QString problem = lineMismatch(image, row, count, window);
    if (problem.isEmpty())
        problem = lineMismatch(image, column, count, window);
    return problem;
}

// At most one count can fit, because the number of ink runs on a centre line must be exactly twice
// the count; the order of trying doesn't change the answer.
int RingCountShown(const QImage& image, const QRect& client, int most)
{
    for (int count = 1; count <= most; ++count) {
        if (RingsMismatch(image, client, count).isEmpty())
            return count;
    }
    return 0;
}

std::vector<QRect> OutlinedSquares(const QImage& image, int smallest)
{
    // NOTE: a title bar may shade from top to bottom, so each row has its own background, its
    // commonest colour. An inactive title bar draws its buttons lighter than ink, on a lighter
    // background.
    std::vector<int> outline(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        std::map<QRgb, int> uses;
        for (int x = 0; x < image.width(); ++x)
            ++uses[image.pixel(x, y)];
        const auto commonest = std::max_element(uses.begin(), uses.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
        // On a row whose commonest colour has grey level 200, pixels below 152 count as outline.
        // On a row darker than 48 the limit is negative, so nothing there does.
        outline[std::size_t(y)] = qGray(commonest->first) - OutlineContrast;
    }
    const auto dark
        = [&](int x, int y) { return qGray(image.pixel(x, y)) < outline[std::size_t(y)]; };
    const auto darkAlongRow = [&](int y, int left, int right) {
        for (int x = left; x <= right; ++x) {
            if (!dark(x, y))
                return false;
        }
        return true;
    };
    const auto darkAlongColumn = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (!dark(x, y))
                return false;
        }
        return true;
    };
    std::vector<QRect> squares;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<bool> row(std::size_t(image.width()));
        for (int x = 0; x < image.width(); ++x)
            row[std::size_t(x)] = dark(x, y);
        for (const Span& run : group(row, 0, 1)) {
            // A dark run is taken as the top edge of a square, and its length gives the height to
            // test. A run over columns 10-25 on row 4 is 16 long, so the bottom edge must lie on
            // row 19. Only the four edges are tested, not what they enclose.
            const int size = run.Last - run.First + 1;
            const int bottom = y + size - 1;
            if (size < smallest || bottom >= image.height())
                continue;
            // An edge two pixels thick makes one square, not two.
            const bool above = y > 0 && darkAlongRow(y - 1, run.First, run.Last);
            if (!above && darkAlongRow(bottom, run.First, run.Last)
                && darkAlongColumn(run.First, y, bottom) && darkAlongColumn(run.Last, y, bottom))
                squares.emplace_back(run.First, y, size, size);
        }
    }
    // The scan finds squares from top to bottom, so they need sorting to come out in the order of
    // the buttons along the bar.
    std::sort(squares.begin(), squares.end(),
        [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    return squares;
}

QString DescribeCentreLines(const QImage& image)
{
    const int centreX = image.width() / 2;
    const int centreY = image.height() / 2;
    return QStringLiteral("column %1 has ink at %2; row %3 has ink at %4")
        .arg(centreX)
        .arg(describe(InkRows(image, QRect(centreX, 0, 1, image.height()), 1)))
        .arg(centreY)
        .arg(describe(InkColumns(image, QRect(0, centreY, image.width(), 1), 1)));
}

// More than one height can fit, because halving and dividing round down. In a picture 220 high
// with 3 rings, heights 20 and 21 both put the centre on row 120 with rings 33 apart, so both are
// returned if their corners show the window's colour. Callers should look for the expected height
// in the list rather than expect a single entry.
std::vector<int> MenuHeightsFittingRings(const QImage& window, int count)
{
    std::vector<int> heights;
    for (int height = 1; height <= window.height() / 2; ++height) {
        const QRect client(0, height, window.width(), window.height() - height);
        if (RingsMismatch(window, client, count).isEmpty())
            heights.push_back(height);
    }
    return heights;
}
