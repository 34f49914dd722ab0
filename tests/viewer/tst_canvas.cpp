// The canvas's figures, pixel by pixel, on the offscreen platform: the edge rule, the picture of
// many rings against the reference rasterizer's picture of every figure filled and then outlined
// in order, and the same pixels whichever way the paint reaches them.
#include "Rings.h"
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "canvas.h"
#include "class_registry.h"
#include "ellipse_walk.h"
#include "reference_raster.h"
#include "span_writer.h"
#include "toolkit_test_main.h"
#include "viewer_start.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Marks a pixel nothing has written. Its alpha is 0xFF, as are those of black and white, because
// QImage::pixel reports an RGB32 pixel with full alpha; with a lower alpha the comparisons against
// pixel() could not match.
constexpr QRgb sentinel = 0xFF123456;
constexpr QRgb black = 0xFF000000;
constexpr QRgb white = 0xFFFFFFFF;

QImage blankImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // A new QImage holds uninitialised memory, so the fill is what lets a test tell an untouched
    // pixel from a painted one.
    QImage image(width, height, format);
    image.fill(sentinel);
    return image;
}

// Paints on the image through a canvas, with the default pen and brush unless told otherwise.
void paintWithCanvas(QPaintDevice& device, const std::function<void(TCanvas&)>& draw,
    const std::function<void(QPainter&)>& prepare = {})
{
    // The painter is declared before the canvas and so outlives it, and EndPaint runs while the
    // painter is still active on the device.
    QPainter painter(&device);
    // Clip and translation are put on the painter before BeginPaint, so they are in place when the
    // canvas takes it over. The default argument is an empty std::function, which throws when
    // called, hence the test.
    if (prepare)
        prepare(painter);
    TCanvas canvas;
    canvas.BeginPaint(painter);
    draw(canvas);
    canvas.EndPaint();
}

// Gives the rings in the order they are drawn: index Count first, ring 1 last. Filled figures
// cover what was drawn before them, so a reference and a canvas have to use the same order. When
// the layout draws nothing the vector is empty, and both pictures keep their background.
std::vector<TRect> ringsOf(int width, int height, int count)
{
    const RingLayout rings = LayOutRings(TRect { 0, 0, width, height }, count);
    std::vector<TRect> figures;
    if (rings.DrawsAnything()) {
        for (int i = rings.Count; i >= 1; --i)
            figures.push_back(rings.Ring(i));
    }
    return figures;
}

// Paints a figure into the image as the reference rasterizer states the rule: filled whole when
// `fill`, then outlined when `outline`.
void paintReference(QImage& image, CanvasShape kind, const TRect& bounds, bool outline, bool fill,
    QRgb pen, QRgb brush)
{
    // The image's own rectangle goes in as the clip, which keeps scanLine(y) and the columns
    // inside the image even for bounds that reach far outside. Spans are half open: left 3 and
    // right 6 write the pixels 3, 4 and 5.
    PaintReferenceFigure(kind, bounds, outline, fill, pen, brush,
        TRect { 0, 0, image.width(), image.height() },
        [&image](int y, int left, int right, QRgb color) {
            // The cast takes a pixel to be four bytes, so a reference picture needs a 32-bit
            // format such as the default of blankImage. The 24-bit tests therefore convert the
            // canvas's picture and leave the reference as it is.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line + left, line + right, color);
        });
}

// The reference picture of ellipses drawn one after the other, each filled and outlined.
void paintReference(QImage& image, const std::vector<TRect>& ellipses, QRgb pen, QRgb brush)
{
    for (const TRect& bounds : ellipses)
        paintReference(image, CanvasShape::Ellipse, bounds, true, true, pen, brush);
}

// The reference picture of an outline alone, drawn over what the image holds.
void paintReferenceOutline(QImage& image, const TRect& bounds, QRgb pen)
{
    paintReference(image, CanvasShape::Ellipse, bounds, true, false, pen, 0);
}

// Where two images differ first, for the failure message.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    // The loops run over the size of the first image, so a second one of another size would be
    // read outside its pixels.
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    // Rows are searched from the top and each from the left, so the pixel reported is the leftmost
    // one in the topmost row that differs. An empty string means that no pixel differs, which
    // COMPARE_IMAGES takes as a pass.
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

// Compares the images as wholes first and searches pixel by pixel only after a mismatch. An
// argument that is a call, such as paint(height, width), is then evaluated a second time. A
// failing QVERIFY2 leaves the function it stands in, so the macro belongs directly in a test
// function and not in a lambda or helper. The do block lets one function use it several times
// without the names clashing.
#define COMPARE_IMAGES(actual, expected)                                                           \
    do {                                                                                           \
        const QString difference                                                                   \
            = (actual) == (expected) ? QString() : firstDifference((actual), (expected));          \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

// The bounding box of the pixels that are no longer the sentinel.
QRect paintedBounds(const QImage& image)
{
    // A default QRect is null, and uniting it with another rectangle gives that other one. The
    // first painted pixel thus becomes the box, and an untouched image returns QRect(), which
    // emptyFiguresDrawNothing compares with.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != sentinel)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Sets the viewer's count as a person does, through the count dialog.
void enterCount(TForm1& form, int count)
{
    // The timer is queued before the click because the dialog is worked from inside the event loop
    // that runs while it is open: the lambda has to be waiting by the time N3's handler gets
    // there. The count is captured by value, so the lambda does not depend on this call's
    // variables.
    QTimer::singleShot(0, [count] {
        InputE->Edit1->SetText(QString::number(count));
        InputE->OKBtn->Click();
    });
    form.N3->Click();
}

} // namespace

// Qt Test runs the private slots in order: initTestCase first, cleanupTestCase last, and a test
// once for each row of the slot with its name and the suffix _data. Most tests here paint the same
// figures twice, through a TCanvas and through the reference rasterizer, and want equal pixels.
// The viewer tests share one form, which formAt brings to the size and count of the row.
class TestCanvas : public QObject {
    Q_OBJECT

private:
    // A viewer form of its own: without a native window it takes any client size at once.
    std::unique_ptr<TForm1> m_form;

    // Size and count stay on the form from one test to the next, so a test that uses it calls this
    // first. The reference returned is valid until cleanupTestCase deletes the form.
    TForm1& formAt(int width, int height, int count)
    {
        m_form->SetClientWidth(width);
        m_form->SetClientHeight(height);
        enterCount(*m_form, count);
        return *m_form;
    }
    // The viewer's picture as the reference paints it: the window colour, then the rings.
    static QImage referenceViewer(int width, int height, int count)
    {
        QImage expected = blankImage(width, height);
        // The window colour replaces the sentinel in the whole reference, while the viewer paints
        // on an image that still holds the sentinel. A pixel the viewer leaves out therefore shows
        // up as a difference.
        expected.fill(ColorToRGB(clBtnFace));
        paintReference(expected, ringsOf(width, height, count), black, white);
        return expected;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program's own forms come first, among them the count dialog InputE that enterCount
        // works through. The form of the test is made without an owner, so the unique_ptr alone
        // deletes it.
        StartViewerForms();
        m_form = std::make_unique<TForm1>(nullptr);
        m_form->Load(FindClass);
    }

    void cleanupTestCase()
    {
        // Undone in the reverse order of initTestCase. Left to the destructor of the test object,
        // the form would outlive EndViewerForms, since that object lives until main returns.
        m_form.reset();
        EndViewerForms();
    }

    // The rows serve the ellipse and the rectangle alike. They cover sides of one and two pixels,
    // odd and even sizes, and figures cut by an edge of the image, such as the one from (-7, -3)
    // that shows only from (0, 0) to (12, 11).
    void ellipseEdges_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("filled");
        // (X1, Y1) and the size; the image is 40 x 30.
        const QRect cases[] = {
            QRect(5, 5, 1, 1),
            QRect(5, 5, 1, 9),
            QRect(5, 5, 9, 1),
            QRect(5, 5, 2, 2),
            QRect(5, 5, 2, 7),
            QRect(5, 5, 3, 3),
            QRect(5, 5, 4, 4),
            QRect(5, 5, 7, 5),
            QRect(3, 4, 30, 2),
            QRect(3, 4, 30, 21),
            QRect(2, 1, 36, 28),
            QRect(-7, -3, 20, 15),
            QRect(30, 20, 25, 25),
        };
        // An outline around the whole image does not cross it.
        QTest::addRow("240x230 at (-100,-100)") << QRect(-100, -100, 240, 230) << true;
        // Each of these cases runs filled and as an outline alone. The row before them is filled
        // only: its figure spans the columns -100 to 139 and the rows -100 to 129, so its outline
        // by itself would leave the 40 x 30 image untouched and there would be no box to compare.
        for (const QRect& bounds : cases) {
            for (const bool filled : { true, false }) {
                QTest::addRow("%dx%d at (%d,%d)%s", bounds.width(), bounds.height(), bounds.x(),
                    bounds.y(), filled ? "" : " outline")
                    << bounds << filled;
            }
        }
    }
    // The figure's outermost pixels lie on X1, X2-1, Y1 and Y2-1, cut only by the image's edge.
    void ellipseEdges()
    {
        QFETCH(QRect, bounds);
        QFETCH(bool, filled);
        QImage image = blankImage(40, 30);
        paintWithCanvas(image, [&](TCanvas& canvas) {
            canvas.Brush->Style = filled ? bsSolid : bsClear;
            // QRect::right() and bottom() name the last pixel inside, while the canvas takes the
            // first one outside, hence the + 1. QRect(5, 5, 7, 5) ends at column 11 and row 9 and
            // is drawn as Ellipse(5, 5, 12, 10).
            canvas.Ellipse(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
        });
        // A filled figure is outlined in the default black pen as well, so its box is the same
        // with and without the fill. Intersecting with the image gives the part of the box that
        // can show.
        QCOMPARE(paintedBounds(image), bounds & image.rect());
    }

    // The edge rule is the same for both figures, so the rectangle runs through the ellipse's
    // rows.
    void rectangleEdges_data() { ellipseEdges_data(); }
    void rectangleEdges()
    {
        QFETCH(QRect, bounds);
        QFETCH(bool, filled);
        QImage image = blankImage(40, 30);
        paintWithCanvas(image, [&](TCanvas& canvas) {
            canvas.Brush->Style = filled ? bsSolid : bsClear;
            canvas.Rectangle(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
        });
        QCOMPARE(paintedBounds(image), bounds & image.rect());
        // The outline is the rectangle's border, the rest the brush's or untouched.
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            for (int x = bounds.left(); x <= bounds.right(); ++x) {
                if (!image.rect().contains(x, y))
                    continue;
                // The border is worked out from the uncut bounds, so no outline is expected along
                // the edge of the image where it cuts a figure. For the 25 x 25 figure at (30,
                // 20), pixel (39, 25) lies on the image's last column but inside the figure, and
                // has to be white when filled.
                const bool border = x == bounds.left() || x == bounds.right() || y == bounds.top()
                    || y == bounds.bottom();
                QCOMPARE(image.pixel(x, y), border ? black : filled ? white : sentinel);
            }
        }
    }

    // A run is written whole and nothing beside it, short or long, from every place within the
    // 16 bytes that long runs are stored by.
    void fillPixelsWritesTheRunAlone_data()
    {
        // Pixels take four bytes, so four neighbouring starts cover the places a run can have
        // within 16 bytes. The counts include the empty run and lie on both sides of 8, 12 and 64.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("count");
        for (const int offset : { 0, 1, 2, 3 }) {
            for (const int count : { 0, 1, 7, 8, 9, 11, 12, 13, 16, 63, 64, 65, 1000 })
                QTest::addRow("%d at %d", count, offset) << offset << count;
        }
    }
    void fillPixelsWritesTheRunAlone()
    {
        QFETCH(int, offset);
        QFETCH(int, count);
        // The array is aligned to 16 bytes so that the offset alone decides where the run starts.
        // Pixel 0 is in front of even the earliest run, and the longest one, 1000 pixels from
        // index 4, ends at 1003 and leaves six pixels behind it to catch a write too far.
        alignas(16) std::uint32_t pixels[1010];
        std::fill(std::begin(pixels), std::end(pixels), sentinel);
        SpanWriter::FillPixels(pixels + 1 + offset, count, white);
        for (int i = 0; i < int(std::size(pixels)); ++i) {
            // The run starts at index 1 + offset. Offset 3 and count 7 give the pixels 4 to 10,
            // and a count of 0 gives none, so the whole array then has to keep the sentinel.
            const bool inRun = i > offset && i <= offset + count;
            QCOMPARE(pixels[i], inRun ? white : sentinel);
        }
    }

    void emptyFiguresDrawNothing_data()
    {
        QTest::addColumn<QRect>("corners");
        // (X1, Y1, X2, Y2) as left, top, right, bottom of a QRect's coordinates.
        QTest::newRow("no width") << QRect(QPoint(5, 5), QPoint(5, 9));
        QTest::newRow("no height") << QRect(QPoint(5, 5), QPoint(9, 5));
        // Corners in the wrong order count as an empty figure and are not swapped. The QRect built
        // from two points keeps them as given, so right() and bottom() hand back X2 and Y2
        // unchanged, here without the + 1 of the edge tests.
        QTest::newRow("negative width") << QRect(QPoint(9, 5), QPoint(5, 9));
        QTest::newRow("negative height") << QRect(QPoint(5, 9), QPoint(9, 5));
        QTest::newRow("a point") << QRect(QPoint(5, 5), QPoint(5, 5));
    }
    void emptyFiguresDrawNothing()
    {
        QFETCH(QRect, corners);
        const int x1 = corners.left();
        const int y1 = corners.top();
        const int x2 = corners.right();
        const int y2 = corners.bottom();
        QImage image = blankImage(20, 20);
        // The three calls share one canvas and one image, so the single check of the painted box
        // afterwards covers them together.
        paintWithCanvas(image, [&](TCanvas& canvas) {
            canvas.Ellipse(x1, y1, x2, y2);
            canvas.Rectangle(x1, y1, x2, y2);
            canvas.FillRect(TRect { x1, y1, x2, y2 });
        });
        QCOMPARE(paintedBounds(image), QRect());
    }

    void ellipseShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Odd and even sides are paired with each other, since an odd side has a middle line of
        // pixels and an even one has its middle between two.
        for (const int width : { 1, 2, 3, 4, 5, 8, 13, 30, 61 }) {
            for (const int height : { 1, 2, 3, 6, 11, 30, 47 })
                QTest::addRow("%dx%d", width, height) << width << height;
        }
    }
    // Symmetric about both middle lines, the transpose of the figure with the sides swapped, and
    // with an interior that is exactly the figure's pixels whose four neighbours all belong to
    // it, as leaving out the fill of a figure inside the last one relies on.
    void ellipseShape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // The figure sits one pixel inside an image that is two pixels larger each way. That
        // margin stays at the sentinel, so the neighbours of a figure's edge pixel can be read
        // without leaving the image.
        const auto paint = [](int w, int h) {
            QImage image = blankImage(w + 2, h + 2);
            paintWithCanvas(image, [&](TCanvas& canvas) { canvas.Ellipse(1, 1, 1 + w, 1 + h); });
            return image;
        };
        const QImage image = paint(width, height);
        COMPARE_IMAGES(image.mirrored(true, false), image);
        COMPARE_IMAGES(image.mirrored(false, true), image);
        // The picture with rows and columns exchanged has to equal the figure painted with its
        // sides exchanged, which fails if the canvas rounds differently along x and along y.
        QImage transposed = blankImage(height + 2, width + 2);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                transposed.setPixel(y, x, image.pixel(x, y));
        }
        COMPARE_IMAGES(paint(height, width), transposed);
        const auto inFigure = [&image](int x, int y) { return image.pixel(x, y) != sentinel; };
        for (int y = 1; y <= height; ++y) {
            for (int x = 1; x <= width; ++x) {
                if (!inFigure(x, y))
                    continue;
                // A pixel is interior when the ones left, right, above and below it belong to the
                // figure too; diagonal neighbours do not count. In a figure one pixel wide the
                // left and right neighbours lie in the margin, so the whole figure has to be
                // black.
                const bool inner = inFigure(x - 1, y) && inFigure(x + 1, y) && inFigure(x, y - 1)
                    && inFigure(x, y + 1);
                QCOMPARE(image.pixel(x, y), inner ? white : black);
            }
        }
        // The checks above would also hold for an image nobody painted on, so the smallest figures
        // have to fill their whole box as well.
        if (width <= 2 && height <= 2)
            QCOMPARE(paintedBounds(image).size(), QSize(width, height));
    }

    // The walk in 128 bits, which figures too large for 64 bits take, and the walk in 64 bits
    // give every row of the figure as the rule states it, whole, however far it reaches.
    void walksGiveTheRuleRows()
    {
        // The cases go from a single pixel to very flat and very tall figures, some at negative
        // coordinates. The last is 4,000,000,000 pixels wide, more than an int can hold, although
        // both of its sides are valid ints.
        const TRect cases[] = { { 0, 0, 1, 1 }, { 3, 4, 8, 11 }, { -10, 5, 290, 205 },
            { 0, 0, 3840, 2160 }, { -5, -7, 64995, -4 }, { 100, 100, 103, 60100 },
            { 0, 0, 2, 70001 }, { -2000000000, 0, 2000000000, 31 } };
        using Row = std::tuple<int, int, int, int, int>;
        for (const TRect& bounds : cases) {
            std::vector<Row> expected;
            for (int y = bounds.Top; y < bounds.Bottom; ++y) {
                // An expected row holds y, the figure's left end, the two ends of its interior and
                // the figure's right end. The add lambda below puts the spans of a walk into the
                // same order, so the tuples compare directly.
                const ReferenceRow row = ReferenceRowOf(CanvasShape::Ellipse, bounds, y);
                expected.emplace_back(y, int(row.Figure.Left), int(row.Interior.Left),
                    int(row.Interior.Right), int(row.Figure.Right));
            }
            // The parameter is auto so that one lambda serves both widths of the walk, which are
            // separate types.
            const auto rowsOf = [&bounds](auto walk) {
                std::vector<Row> rows;
                const auto add = [&rows](int y, const RowSpans& row) {
                    rows.emplace_back(y, row.Left, row.InteriorLeft, row.InteriorRight, row.Right);
                };
                // The walk reports an upper and a lower row with the same spans. With an odd
                // height the middle row is its own mirror, upper and lower are equal, and adding
                // both would count it twice: of the rows 4 to 10 that is row 7.
                walk.WalkTo(0, [&](int upper, int lower, const RowSpans& row) {
                    add(upper, row);
                    if (lower != upper)
                        add(lower, row);
                });
                // Pairs of upper and lower rows do not arrive from top to bottom, while the
                // expected rows do. No two rows share a y, so sorting the tuples puts them in
                // order of y.
                std::sort(rows.begin(), rows.end());
                return rows;
            };
            // Widened before subtracting, as the width of the last case would overflow an int.
            const auto width = std::int64_t(bounds.Right) - bounds.Left;
            const auto height = std::int64_t(bounds.Bottom) - bounds.Top;
            // The narrow walk is tried only where its numbers fit. The wide one runs for every
            // case, so the figures that fit are checked in both.
            if (FitsNarrowWalk(width, height))
                QCOMPARE(rowsOf(EllipseWalk<std::uint64_t>(bounds, bounds.Top, bounds.Bottom)),
                    expected);
            QCOMPARE(
                rowsOf(EllipseWalk<Raster::Wide>(bounds, bounds.Top, bounds.Bottom)), expected);
        }
    }

    // Figures that reach far beyond the image, up to the ends of int, are exact where they
    // show.
    void hugeFigures()
    {
        // Both sides are 2^32 - 1 pixels long, too long for an int. The image lies near the middle
        // of the figure, far from its outline, so the brush's white is all that shows.
        QImage image = blankImage(40, 30);
        paintWithCanvas(
            image, [](TCanvas& canvas) { canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); });
        QImage white40x30 = blankImage(40, 30);
        white40x30.fill(white);
        COMPARE_IMAGES(image, white40x30);

        image = blankImage(40, 30);
        paintWithCanvas(
            image, [](TCanvas& canvas) { canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); });
        // The border of the rectangle runs along INT_MIN and INT_MAX - 1, so here too the image is
        // white throughout.
        COMPARE_IMAGES(image, white40x30);

        // The image shows 40 columns next to the middle of an ellipse 4,000,000,000 pixels wide
        // and 30 high. So close to the middle the figure reaches its full height, and the outline
        // passes through the image's top row.
        const TRect flat { -2000000000, 0, 2000000000, 30 };
        image = blankImage(40, 30);
        paintWithCanvas(image, [&flat](TCanvas& canvas) {
            canvas.Ellipse(flat.Left, flat.Top, flat.Right, flat.Bottom);
        });
        QImage expected = blankImage(40, 30);
        paintReference(expected, { flat }, black, white);
        COMPARE_IMAGES(image, expected);
        // Two pixels are also checked against plain colours, which does not depend on the
        // reference rasterizer: the outline on the top row and the fill halfway down.
        QCOMPARE(image.pixel(20, 0), black);
        QCOMPARE(image.pixel(20, 15), white);
    }

    // Outlines alone, which are walked pixel by pixel rather than by rows: every small shape,
    // very flat and very tall ones, and outlines of different shapes around one middle row,
    // whose walks stop and go on again band by band.
    void outlinesMatchThePlainPicture_data()
    {
        QTest::addColumn<std::vector<TRect>>("outlines");
        // 24 by 24 sizes give 576 rows. The figure starts at column 3 and row 2, which leaves
        // untouched pixels to the left of it and above.
        for (int width = 1; width <= 24; ++width) {
            for (int height = 1; height <= 24; ++height)
                QTest::addRow("%dx%d", width, height)
                    << std::vector<TRect> { TRect { 3, 2, 3 + width, 2 + height } };
        }
        QTest::newRow("flat") << std::vector<TRect> { { 1, 40, 3001, 45 }, { 2, 10, 2998, 17 } };
        QTest::newRow("tall") << std::vector<TRect> { { 30, 1, 35, 3001 }, { 50, 2, 57, 2996 } };
        // In each of these outlines Top + Bottom is 1401, as in 100 + 1301 and 684 + 717, so row
        // 700 is the middle of them all. Their heights run from 21 to 1399 rows, so the outlines
        // start and end at different distances from that row.
        QTest::newRow("one middle row") << std::vector<TRect> { { 0, 100, 2001, 1301 },
            { 400, 1, 1601, 1400 }, { 984, 684, 1017, 717 }, { 700, 690, 1301, 711 },
            { 990, 400, 1010, 1001 }, { 1, 601, 2000, 800 } };
    }
    void outlinesMatchThePlainPicture()
    {
        QFETCH(std::vector<TRect>, outlines);
        int width = 0;
        int height = 0;
        for (const TRect& r : outlines) {
            // Right and Bottom are the first column and row outside a figure, so adding 3 leaves
            // three empty ones after the furthest figure, where a stray pixel would show.
            width = std::max(width, r.Right + 3);
            height = std::max(height, r.Bottom + 3);
        }
        QImage expected = blankImage(width, height);
        for (const TRect& bounds : outlines)
            paintReferenceOutline(expected, bounds, black);
        QImage actual = blankImage(width, height);
        paintWithCanvas(actual, [&](TCanvas& canvas) {
            canvas.Brush->Style = bsClear;
            for (const TRect& r : outlines)
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        });
        COMPARE_IMAGES(actual, expected);
    }

    // Rings outlined in pens that change every few rings: the rings of one pen are written
    // together, and each pixel still ends in the pen of the last ring drawn over it.
    void ringsInSeveralPensMatchThePlainPicture_data()
    {
        QTest::addColumn<int>("run");
        for (const int run : { 1, 2, 3, 4, 5, 9 })
            QTest::addRow("a pen every %d", run) << run;
    }
    void ringsInSeveralPensMatchThePlainPicture()
    {
        QFETCH(int, run);
        const TColor pens[] = { clBlack, clRed, clBlue };
        const std::vector<TRect> rings = ringsOf(640, 400, 200);
        // With a run of 2 the rings 0 and 1 are black, 2 and 3 red, 4 and 5 blue, and 6 and 7
        // black again. A run of 1 changes the pen at each ring.
        const auto penOf = [&](std::size_t i) { return pens[(i / std::size_t(run)) % 3]; };
        QImage expected = blankImage(640, 400);
        for (std::size_t i = 0; i < rings.size(); ++i)
            paintReferenceOutline(expected, rings[i], ColorToRGB(penOf(i)));
        QImage actual = blankImage(640, 400);
        paintWithCanvas(actual, [&](TCanvas& canvas) {
            canvas.Brush->Style = bsClear;
            for (std::size_t i = 0; i < rings.size(); ++i) {
                // The pen changes in the middle of one paint, so rings already drawn have to keep
                // the colour they were drawn with.
                canvas.Pen->Color = penOf(i);
                const TRect& r = rings[i];
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
            }
        });
        COMPARE_IMAGES(actual, expected);
    }

    void ringsMatchThePlainPicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        const std::pair<int, int> sizes[] = { { 536, 321 }, { 535, 320 }, { 1, 1 }, { 2, 2 },
            { 3, 5 }, { 100, 7 }, { 7, 100 }, { 64, 64 }, { 999, 1000 }, { 3840, 2160 } };
        for (const auto& [width, height] : sizes) {
            // Half the shorter side is a count of its own for each size, 160 for 536 x 321 and 0
            // for 1 x 1. INT_MAX takes the layout to the end of its range. Where a layout draws
            // nothing, both pictures stay at the sentinel.
            for (const int count :
                { 1, 2, 3, 10, 33, std::min(width / 2, height / 2), 200, INT_MAX })
                QTest::addRow("%dx%d, %d", width, height, count) << width << height << count;
        }
    }
    // One ellipse a ring with the default pen and brush, as the viewer draws them, gives the
    // picture of each ring filled whole and then outlined; and so does the canvas itself when
    // asked for the fill and the outline of each ring separately.
    void ringsMatchThePlainPicture()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, count);
        const std::vector<TRect> rings = ringsOf(width, height, count);
        QImage expected = blankImage(width, height);
        paintReference(expected, rings, black, white);

        QImage rings1 = blankImage(width, height);
        paintWithCanvas(rings1, [&](TCanvas& canvas) {
            for (const TRect& r : rings)
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        });
        COMPARE_IMAGES(rings1, expected);

        QImage separately = blankImage(width, height);
        paintWithCanvas(separately, [&](TCanvas& canvas) {
            // The fill comes before the outline because it covers the whole figure, the outline's
            // pixels included. Pen and brush keep their styles from one figure to the next, so
            // both are set again before each call.
            for (const TRect& r : rings) {
                canvas.Pen->Style = psClear;
                canvas.Brush->Style = bsSolid;
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
                canvas.Pen->Style = psSolid;
                canvas.Brush->Style = bsClear;
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
            }
        });
        COMPARE_IMAGES(separately, expected);
    }

    // Figures that are not rings around one centre, in several colours and styles, mixed with
    // rectangles: whatever the canvas leaves out must not show.
    void mixedFiguresMatchThePlainPicture()
    {
        struct Step {
            bool Ellipse;
            QRect Bounds;
            TColor Pen;
            TColor Brush;
            bool Outline;
            bool Fill;
        };
        // The bounds repeat, nest by a single pixel, overlap and lie apart. The fourth to sixth
        // steps share their bounds: the fifth has no outline, so its fill wipes out the red one of
        // the fourth, and the sixth draws it again. The fourteenth covers the whole image in
        // white, so the steps after it start from a plain picture.
        const Step steps[] = {
            { true, QRect(150, 90, 70, 55), clBlack, clWhite, true, true },
            { true, QRect(151, 91, 12, 10), clBlack, clWhite, true, true },
            { true, QRect(10, 10, 200, 120), clBlack, clWhite, true, true },
            { true, QRect(30, 20, 160, 100), clRed, clWhite, true, true },
            { true, QRect(30, 20, 160, 100), clRed, clWhite, false, true },
            { true, QRect(30, 20, 160, 100), clRed, clWhite, true, true },
            { true, QRect(31, 21, 158, 98), clRed, clWhite, false, true },
            { true, QRect(31, 21, 150, 90), clRed, clWhite, false, true },
            { true, QRect(40, 30, 120, 60), clBlue, clWhite, true, false },
            { true, QRect(45, 35, 110, 50), clBlue, clWhite, true, true },
            { false, QRect(60, 40, 50, 30), clBlack, clWhite, true, true },
            { true, QRect(61, 41, 48, 28), clGreen, clWhite, true, true },
            { true, QRect(62, 42, 46, 26), clGreen, clYellow, true, true },
            { false, QRect(0, 0, 230, 150), clNavy, clWhite, false, true },
            { true, QRect(100, 60, 20, 40), clBlack, clWhite, true, true },
            { true, QRect(101, 62, 19, 36), clBlack, clWhite, true, true },
            { true, QRect(90, 50, 60, 60), clBlack, clWhite, false, true },
            { true, QRect(95, 55, 50, 50), clBlack, clWhite, true, true },
            { true, QRect(20, 20, 80, 60), clBlack, clWhite, true, false },
            { true, QRect(25, 25, 70, 50), clBlack, clWhite, true, true },
        };
        // NOTE: each prefix of the steps, so that a later figure cannot hide an earlier fault.
        QImage expected = blankImage(230, 150);
        for (std::size_t count = 1; count <= std::size(steps); ++count) {
            const Step& step = steps[count - 1];
            // From the QRect's last pixel inside to the TRect's first one outside: QRect(60, 40,
            // 50, 30) becomes { 60, 40, 110, 70 }.
            const TRect bounds { step.Bounds.left(), step.Bounds.top(), step.Bounds.right() + 1,
                step.Bounds.bottom() + 1 };
            paintReference(expected, step.Ellipse ? CanvasShape::Ellipse : CanvasShape::Rectangle,
                bounds, step.Outline, step.Fill, ColorToRGB(step.Pen), ColorToRGB(step.Brush));

            // The reference grows by one step a turn, but the canvas starts again on a blank image
            // and draws the whole prefix within one paint. What it leaves out can depend on the
            // figures before it in the same paint, so painting the new step alone would not test
            // that.
            QImage actual = blankImage(230, 150);
            paintWithCanvas(actual, [&](TCanvas& canvas) {
                for (std::size_t i = 0; i < count; ++i) {
                    canvas.Pen->Color = steps[i].Pen;
                    canvas.Pen->Style = steps[i].Outline ? psSolid : psClear;
                    canvas.Brush->Color = steps[i].Brush;
                    canvas.Brush->Style = steps[i].Fill ? bsSolid : bsClear;
                    const QRect& r = steps[i].Bounds;
                    if (steps[i].Ellipse)
                        canvas.Ellipse(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                    else
                        canvas.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                }
            });
            COMPARE_IMAGES(actual, expected);
        }
    }

    void eraseMatchesThePlainPicture_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("sequence");
        const char* ways[] = { "image", "24-bit image", "painter clip" };
        // The position of a name is the number the switch in eraseMatchesThePlainPicture acts on,
        // so names and cases have to keep the same order. The last name, at 21, is taken by the
        // default branch, as any name added after it would be until it gets a case.
        const char* sequences[] = { "erase alone", "erase, rings", "erase within the figure",
            "figure beyond the erase's rows", "figure beside the erase", "figure below the erase",
            "outline only", "brush of the erase's colour", "fill only", "two centres", "two erases",
            "erase between figures", "figure too wide for the queue", "erase to the ends of int",
            "rectangle over the erase", "rectangle over the erase, no outline",
            "rectangle over the erase, no brush", "rectangle over part of the erase",
            "rectangle of the erase's bounds and colour", "rectangle over the erase, then rings",
            "rectangle over the erase's rows only", "two erases under one rectangle" };
        for (const char* way : ways) {
            for (int i = 0; i < int(std::size(sequences)); ++i)
                QTest::addRow("%s, %s", way, sequences[i]) << QString::fromLatin1(way) << i;
        }
    }
    // The erase that starts a paint, held back and painted around the figure after it or left
    // out beneath a filled rectangle that covers it, gives the picture of the erase filled and
    // then each figure painted whole, wherever the figure lies against it.
    void eraseMatchesThePlainPicture()
    {
        QFETCH(QString, way);
        QFETCH(int, sequence);
        // Erase and Fill give the same reference, a rectangle filled without an outline. They
        // differ in the canvas call they test: Erase with the colour as an argument, or FillRect
        // with the brush. Outline and Interior matter for Ellipse and Rect alone.
        enum Kind { Erase, Ellipse, Fill, Rect };
        struct Step {
            Kind What;
            TRect Bounds;
            TColor Color;
            bool Outline = true;
            bool Interior = true;
        };
        constexpr int width = 120;
        constexpr int height = 90;
        const TRect all { 0, 0, width, height };
        std::vector<Step> steps;
        switch (sequence) {
        case 0:
            steps = { { Erase, { 10, 5, 110, 85 }, clBtnFace } };
            break;
        case 1:
            steps = { { Erase, all, clBtnFace } };
            for (const TRect& r : ringsOf(width, height, 7))
                steps.push_back({ Ellipse, r, clWhite });
            break;
        case 2:
            // The erase lies wholly inside the first ellipse: for its corner (30, 20), (30/60)² +
            // (25/45)² is about 0.56, below 1. None of its colour may be left in the picture.
            steps = { { Erase, { 30, 20, 70, 50 }, clBtnFace }, { Ellipse, all, clWhite },
                { Ellipse, { 10, 10, 110, 80 }, clWhite } };
            break;
        case 3:
            // The erase has the rows 30 to 59 only, while the ellipses go on above and below it,
            // and the second also runs past both sides of the image.
            steps = { { Erase, { 0, 30, 120, 60 }, clBtnFace },
                { Ellipse, { 20, 0, 100, 90 }, clWhite },
                { Ellipse, { -30, 10, 150, 80 }, clYellow } };
            break;
        case 4:
            // Erase and ellipse share the rows 10 to 69 but no column: the erase ends at column 29
            // and the ellipse starts at 50. The next sequence is the reverse, with no row in
            // common.
            steps = { { Erase, { 0, 0, 30, 90 }, clBtnFace },
                { Ellipse, { 50, 10, 110, 70 }, clWhite } };
            break;
        case 5:
            steps = { { Erase, { 0, 0, 120, 20 }, clBtnFace },
                { Ellipse, { 10, 30, 110, 80 }, clWhite } };
            break;
        case 6:
            // The first ellipse has no fill, so the erase's colour has to show between its outline
            // and the second ellipse.
            steps
                = { { Erase, all, clBtnFace }, { Ellipse, { 5, 5, 115, 85 }, clWhite, true, false },
                      { Ellipse, { 15, 15, 105, 75 }, clWhite } };
            break;
        case 7:
            // Erase and brushes are all white, so nothing but the black outlines tells the figures
            // from the ground.
            steps = { { Erase, all, clWhite }, { Ellipse, { 5, 5, 115, 85 }, clWhite },
                { Ellipse, { 15, 15, 105, 75 }, clWhite } };
            break;
        case 8:
            steps = { { Erase, all, clBtnFace }, { Ellipse, { 5, 5, 115, 85 }, clRed, false, true },
                { Ellipse, { 15, 15, 105, 75 }, clWhite } };
            break;
        case 9:
            // The first and third ellipses have their middle at (40, 30), the second at (80, 60),
            // so the drawing leaves one centre and comes back to it.
            steps = { { Erase, all, clBtnFace }, { Ellipse, { 0, 0, 80, 60 }, clWhite },
                { Ellipse, { 40, 30, 120, 90 }, clYellow },
                { Ellipse, { 10, 10, 70, 50 }, clWhite } };
            break;
        case 10:
            steps = { { Erase, all, clBtnFace }, { Erase, { 20, 10, 100, 40 }, clNavy },
                { Ellipse, { 0, 0, 120, 90 }, clWhite } };
            break;
        case 11:
            // This erase comes after a figure and has to cover the ellipse's upper right part, so
            // it cannot be treated as the ground beneath everything.
            steps = { { Ellipse, { 0, 0, 120, 90 }, clWhite },
                { Erase, { 40, 0, 120, 45 }, clBtnFace }, { Fill, { 0, 50, 30, 90 }, clGreen },
                { Ellipse, { 30, 20, 90, 70 }, clWhite } };
            break;
        case 12:
            steps = { { Erase, all, clBtnFace }, { Ellipse, { -40000, 10, 40000, 80 }, clWhite },
                { Ellipse, { 10, 10, 110, 80 }, clWhite } };
            break;
        case 13:
            steps = { { Erase, { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, clBtnFace },
                { Ellipse, { 10, 10, 110, 80 }, clWhite } };
            break;
        case 14:
            // The rectangle covers the erase completely and most of its border is outside the
            // image. Bottom is 90, so the border's lowest row is 89, the one side of it that
            // shows.
            steps = { { Erase, { 10, 5, 110, 85 }, clBtnFace },
                { Rect, { -5, -8, 130, 90 }, clWhite } };
            break;
        case 15:
            steps = { { Erase, all, clBtnFace }, { Rect, all, clYellow, false, true } };
            break;
        case 16:
            // The border runs along column -1, column 120, row -1 and row 90, each just outside
            // the image, and there is no brush. The rectangle encloses the erase yet paints
            // nothing visible, so the erase's colour has to remain.
            steps = { { Erase, all, clBtnFace },
                { Rect, { -1, -1, 121, 91 }, clWhite, true, false } };
            break;
        case 17:
            steps = { { Erase, all, clBtnFace }, { Rect, { 20, 10, 100, 80 }, clWhite },
                { Rect, { 0, 30, 119, 60 }, clYellow, false, true } };
            break;
        case 18:
            steps = { { Erase, all, clBtnFace }, { Rect, all, clBtnFace } };
            break;
        case 19:
            steps = { { Erase, { 0, 0, 120, 60 }, clBtnFace }, { Rect, all, clBlack } };
            for (const TRect& r : ringsOf(width, height, 5))
                steps.push_back({ Ellipse, r, clWhite });
            break;
        case 20:
            // The rectangle takes in the rows of the erase but not its columns: 0 to 9 and 110 to
            // 119 still have to show the erase's colour.
            steps = { { Erase, all, clBtnFace }, { Rect, { 10, -4, 110, 94 }, clWhite } };
            break;
        default:
            // The first rectangle covers the second erase but not the first, so one of the two has
            // to stay visible around it. The second rectangle then has the very bounds of the
            // second erase.
            steps = { { Erase, all, clBtnFace }, { Erase, { 30, 20, 90, 70 }, clNavy },
                { Rect, { 25, 15, 95, 75 }, clWhite }, { Rect, { 30, 20, 90, 70 }, clWhite } };
            break;
        }

        QImage expected = blankImage(width, height);
        for (const Step& step : steps) {
            const QRgb color = ColorToRGB(step.Color);
            if (step.What == Erase || step.What == Fill)
                paintReference(
                    expected, CanvasShape::Rectangle, step.Bounds, false, true, 0, color);
            else
                paintReference(expected,
                    step.What == Rect ? CanvasShape::Rectangle : CanvasShape::Ellipse, step.Bounds,
                    step.Outline, step.Interior, black, color);
        }

        const auto draw = [&](TCanvas& canvas) {
            for (const Step& step : steps) {
                const TRect& b = step.Bounds;
                if (step.What == Erase) {
                    canvas.Erase(b, step.Color);
                    continue;
                }
                // A Fill step sets the brush's colour and no style, so it draws with the style of
                // an earlier figure. In sequence 11 that is the solid one of the first ellipse.
                canvas.Brush->Color = step.Color;
                if (step.What == Fill) {
                    canvas.FillRect(b);
                    continue;
                }
                canvas.Pen->Style = step.Outline ? psSolid : psClear;
                canvas.Brush->Style = step.Interior ? bsSolid : bsClear;
                if (step.What == Rect)
                    canvas.Rectangle(b.Left, b.Top, b.Right, b.Bottom);
                else
                    canvas.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
            }
        };
        QImage actual;
        if (way == QLatin1String("image")) {
            actual = blankImage(width, height);
            paintWithCanvas(actual, draw);
        } else if (way == QLatin1String("24-bit image")) {
            // A 24-bit image compares unequal to a 32-bit one whatever its pixels, so the result
            // is converted before the comparison. The colours are opaque with eight bits a channel
            // and come through unchanged.
            actual = blankImage(width, height, QImage::Format_RGB888);
            paintWithCanvas(actual, draw);
            actual = actual.convertToFormat(QImage::Format_RGB32);
        } else {
            actual = blankImage(width, height);
            const QRegion clip = QRegion(0, 0, 25, 90) + QRegion(60, 20, 60, 30);
            paintWithCanvas(actual, draw, [&](QPainter& painter) { painter.setClipRegion(clip); });
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Outside the clip the reference goes back to the sentinel, so the comparison
                    // also fails for a pixel written where the painter forbids it.
                    if (!clip.contains(QPoint(x, y)))
                        expected.setPixel(x, y, sentinel);
                }
            }
        }
        COMPARE_IMAGES(actual, expected);
    }

    void everyWayGivesThesePixels_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("an image behind a translated painter") << QStringLiteral("translated");
        QTest::newRow("a painter with a clip of its own") << QStringLiteral("painter clip");
        QTest::newRow("a 24-bit image, through the painter") << QStringLiteral("rgb888");
        QTest::newRow("a pixmap") << QStringLiteral("pixmap");
        QTest::newRow("an image of premultiplied ARGB") << QStringLiteral("argb");
    }
    // The rings through each kind of painter: the same pixels where the canvas writes the image
    // itself and where it leaves the writing to the painter.
    void everyWayGivesThesePixels()
    {
        QFETCH(QString, way);
        constexpr int width = 301;
        constexpr int height = 200;
        const std::vector<TRect> rings = ringsOf(width, height, 37);
        QImage expected = blankImage(width + 20, height + 10);
        // The reference has the rings moved by the 20 columns and 10 rows that the painter is
        // translated by. The strip left free at the left and the top shows a canvas that writes
        // without regard to the translation.
        std::vector<TRect> moved;
        for (const TRect& r : rings)
            moved.push_back(TRect { r.Left + 20, r.Top + 10, r.Right + 20, r.Bottom + 10 });
        paintReference(expected, moved, black, white);

        const auto draw = [&](TCanvas& canvas) {
            for (const TRect& r : rings)
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        };
        const auto translate = [](QPainter& painter) { painter.translate(20, 10); };
        QImage actual;
        if (way == QLatin1String("translated")) {
            actual = blankImage(width + 20, height + 10);
            paintWithCanvas(actual, draw, translate);
        } else if (way == QLatin1String("painter clip")) {
            actual = blankImage(width + 20, height + 10);
            const QRegion clip = QRegion(0, 0, 120, 300) + QRegion(150, 40, 200, 60);
            paintWithCanvas(actual, draw, [&](QPainter& painter) {
                // The clip is set before the translation, so it is in the image's own coordinates,
                // the ones the loop below tests with contains. Set afterwards, it would move by
                // (20, 10) along with the rings.
                painter.setClipRegion(clip);
                translate(painter);
            });
            // Inside the clip the full picture, outside it nothing.
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    if (!clip.contains(QPoint(x, y)))
                        expected.setPixel(x, y, sentinel);
                }
            }
        } else if (way == QLatin1String("rgb888")) {
            actual = blankImage(width + 20, height + 10, QImage::Format_RGB888);
            paintWithCanvas(actual, draw, translate);
            actual = actual.convertToFormat(QImage::Format_RGB32);
        } else if (way == QLatin1String("pixmap")) {
            // A pixmap has no pixels to read directly and its format is the platform's choice, so
            // it is turned into an image and converted before comparing.
            QPixmap pixmap(width + 20, height + 10);
            pixmap.fill(QColor(sentinel));
            paintWithCanvas(pixmap, draw, translate);
            actual = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        } else {
            // Premultiplying changes nothing in an opaque colour, so the sentinel, black and white
            // have the same values in this format as in RGB32.
            actual = blankImage(width + 20, height + 10, QImage::Format_ARGB32_Premultiplied);
            paintWithCanvas(actual, draw, translate);
            actual = actual.convertToFormat(QImage::Format_RGB32);
        }
        COMPARE_IMAGES(actual, expected);
    }

    void viewerPaintsThePlainPicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        QTest::newRow("536x321, 10") << 536 << 321 << 10;
        QTest::newRow("536x321, 1") << 536 << 321 << 1;
        QTest::newRow("536x321, 160") << 536 << 321 << 160;
        QTest::newRow("535x320, 10") << 535 << 320 << 10;
        QTest::newRow("536x321, no ring") << 536 << 321 << -1;
        // INT_MAX rings and the count of -1 go through the dialog like the ordinary counts, so the
        // form has to take them as entered.
        QTest::newRow("536x321, steps of 0") << 536 << 321 << INT_MAX;
        QTest::newRow("3840x2160, 1080") << 3840 << 2160 << 1080;
        QTest::newRow("3840x2160, 10") << 3840 << 2160 << 10;
    }
    // The viewer's form painting its client area through its own paint path, the count entered
    // through its dialog.
    void viewerPaintsThePlainPicture()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, count);
        TForm1& form = formAt(width, height, count);
        // Count and size are checked before painting, so that a dialog or a resize gone wrong is
        // reported as such and not as a difference in pixels.
        QCOMPARE(form.GetEllipseCount(), count);
        QCOMPARE(form.ClientWidget()->size(), QSize(width, height));
        QImage actual = blankImage(width, height);
        form.ClientWidget()->render(&actual);
        COMPARE_IMAGES(actual, referenceViewer(width, height, count));
    }

    void partialUpdate_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::newRow("a rectangle") << QRegion(100, 50, 200, 120);
        QTest::newRow("two rectangles") << (QRegion(0, 0, 90, 321) + QRegion(300, 200, 236, 121));
        QTest::newRow("an L") << (QRegion(10, 10, 300, 40) + QRegion(10, 10, 40, 300));
        // Column 268 and row 160 are the middle of the 536 x 321 client area. The row after it
        // lies wholly outside, so nothing may be written for it.
        QTest::newRow("one pixel") << QRegion(268, 160, 1, 1);
        QTest::newRow("outside") << QRegion(600, 400, 10, 10);
        // Where only the window colour shows: beside the outermost ring in its rows, below it,
        // and both together with the rings.
        QTest::newRow("beside the rings") << QRegion(0, 100, 6, 50);
        QTest::newRow("below the rings") << QRegion(100, 319, 50, 2);
        QTest::newRow("beside and across")
            << (QRegion(0, 0, 8, 321) + QRegion(200, 150, 40, 20) + QRegion(520, 300, 16, 21));
    }
    // Painting part of the client area, as when a covered part is uncovered: inside the part the
    // pixels of a whole paint, outside it nothing written.
    void partialUpdate()
    {
        QFETCH(QRegion, region);
        TForm1& form = formAt(536, 321, 10);
        QImage actual = blankImage(536, 321);
        // NOTE: render puts the region's top left corner at the offset given.
        form.ClientWidget()->render(&actual, region.boundingRect().topLeft(), region);
        QImage expected = referenceViewer(536, 321, 10);
        // The reference is painted whole and then cut to the region, so a ring that crosses the
        // region's edge has to look as if it had been painted in full.
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (!region.contains(QPoint(x, y)))
                    expected.setPixel(x, y, sentinel);
            }
        }
        COMPARE_IMAGES(actual, expected);
    }

    // The shown main form paints into its window's backing store, below its menu bar.
    void shownFormPaintsItsWindow()
    {
        Form1->Show();
        // A window has to be exposed before it can be grabbed with its contents. The repaint that
        // follows paints at once, where update() would leave it to a later turn of the event loop.
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Widget()));
        QWidget* client = Form1->ClientWidget();
        client->repaint();
        const QPoint origin = client->mapTo(Form1->Widget(), QPoint());
        // The client area has to start below the window's top, or the test would not show whether
        // painting allows for the offset.
        QVERIFY(origin.y() > 0);
        const QImage window = Form1->Widget()
                                  ->windowHandle()
                                  ->screen()
                                  ->grabWindow(Form1->Widget()->winId())
                                  .toImage();
        const QImage actual
            = window.copy(QRect(origin, client->size())).convertToFormat(QImage::Format_RGB32);
        // This is the program's own Form1 and not the form of the test, so the reference takes the
        // size and count that Form1 has at the moment.
        COMPARE_IMAGES(
            actual, referenceViewer(client->width(), client->height(), Form1->GetEllipseCount()));
        Form1->Hide();
    }

    void drawingOutsideAPaintRaises()
    {
        // Without BeginPaint the canvas has no painter to draw on, and each of these calls has to
        // raise an Exception.
        TCanvas canvas;
        QVERIFY_THROWS_EXCEPTION(Exception, canvas.Ellipse(0, 0, 10, 10));
        QVERIFY_THROWS_EXCEPTION(Exception, canvas.Rectangle(0, 0, 10, 10));
        QVERIFY_THROWS_EXCEPTION(Exception, canvas.FillRect(TRect { 0, 0, 10, 10 }));
    }
};

// The test object is made after both application objects and destroyed before them. Its form
// pointer starts empty, so no form exists until initTestCase. The moc file is included after the
// class because a Q_OBJECT class defined in a source file needs its generated code in the same
// file.
TK_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
