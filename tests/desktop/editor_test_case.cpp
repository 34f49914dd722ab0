/*
 * Reads the editor's layout from pictures of its window, taking the black canvas as the landmark.
 * BlackArea finds the canvas, MenuHeight derives the menu bar's height from its top edge, and
 * WaitForCanvasArea and MenuItems build on that height. The polling helpers grab a new picture on
 * each try, since the window may still be drawing or changing size.
 */
#include "editor_test_case.h"

#include <QTest>

namespace {

// The scroll box's sunken edge.
constexpr int BoxEdge = 2;
// Thicker than any style's scroll bar.
constexpr int MostBar = 30;

} // namespace

Editor::Editor(XDesktop& desktop, const QStringList& arguments)
    : DesktopProgram(desktop, QStringLiteral(EDITOR_PATH), arguments)
{
}

// The measured height is dropped; MenuHeight is called because it waits until the canvas is drawn
// in its place.
QString EditorTestCase::StartInPlace(Editor& editor)
{
    QString problem = editor.WaitForWindow();
    if (problem.isEmpty())
        problem = WaitForOuter(editor, EditorOuter);
    int menuHeight = 0;
    if (problem.isEmpty())
        problem = MenuHeight(editor, menuHeight);
    return problem;
}

// NOTE: only solid blocks count, right of the left column and above the strip, so that the
// black swatch and the strokes of the menu's letters stay out.
QRect EditorTestCase::BlackArea(const QImage& shot)
{
    constexpr int Block = 4;
    const auto black = [&](int x, int y) {
        const QRgb pixel = shot.pixel(x, y);
        return qRed(pixel) + qGreen(pixel) + qBlue(pixel) == 0;
    };
    // The area starts out null, and uniting a null rectangle with a block gives the block. Blocks
    // are tried at every pixel, so the result reaches the exact edges of any black part at least 4
    // pixels thick.
    QRect area;
    for (int y = 0; y + Block <= shot.height() - StripHeight; ++y) {
        for (int x = ColumnWidth; x + Block <= shot.width(); ++x) {
            bool solid = true;
            for (int i = 0; i < Block * Block && solid; ++i)
                solid = black(x + i % Block, y + i / Block);
            if (solid)
                area |= QRect(x, y, Block, Block);
        }
    }
    return area;
}

QString EditorTestCase::MenuHeight(const Editor& editor, int& height)
{
    QRect black;
    // A missing picture or one without black gives a null rectangle, whose left is 0 and not the
    // expected 68, so the wait goes on.
    const bool shown = m_desktop->WaitFor([&] {
        const QImage shot = m_desktop->Grab(editor.Window());
        black = shot.isNull() ? QRect() : BlackArea(shot.convertToFormat(QImage::Format_RGB32));
        return black.left() == ColumnWidth + BoxEdge;
    });
    if (!shown)
        return QStringLiteral("The window shows no canvas right of the left column (black %1)")
            .arg(Describe(black));
    height = black.top() - BoxEdge;
    return {};
}

QString EditorTestCase::WaitForCanvasArea(const Editor& editor, int menuHeight)
{
    QRect black;
    QSize client;
    QImage shot;
    const auto fits = [&] {
        client = m_desktop->ScreenRect(editor.Window()).size() - QSize(0, menuHeight);
        shot = m_desktop->Grab(editor.Window());
        if (shot.isNull())
            return false;
        black = BlackArea(shot.convertToFormat(QImage::Format_RGB32));
        // NOTE: the scroll bars stand inside the edge at the right and the bottom.
        const int right = client.width() - BoxEdge;
        // For a client area of 440x340 below a 20 pixel menu bar, right is 438 and bottom 298.
        // QRect's right() and bottom() are the last pixels inside, so the canvas must end in
        // columns 408 to 437 and rows 268 to 297.
        const int bottom = menuHeight + client.height() - StripHeight - BoxEdge;
        return black.left() == ColumnWidth + BoxEdge && black.top() == menuHeight + BoxEdge
            && black.right() < right && black.right() >= right - MostBar && black.bottom() < bottom
            && black.bottom() >= bottom - MostBar;
    };
    if (m_desktop->WaitFor(fits))
        return {};
    return QStringLiteral("The black canvas is %1 in a client area of %2 below a menu bar %3 "
                          "high; see %4")
        .arg(Describe(black), Describe(client))
        .arg(menuHeight)
        .arg(SavePicture(shot, QStringLiteral("editor")));
}

QString EditorTestCase::MenuItems(const Editor& editor, std::vector<QPoint>& centres)
{
    int barHeight = 0;
    const QString problem = MenuHeight(editor, barHeight);
    if (!problem.isEmpty())
        return problem;
    // The centres are replaced only once the bar's height is known; on a problem they keep their
    // old content.
    centres = MenuWords(editor, barHeight);
    return {};
}
