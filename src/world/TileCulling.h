#pragma once

class Container;

// Which cell pictures of the grid can be seen: the world layer's position and scale against
// the view, with a margin of two cells. `offScreen` is the test of one picture; `span` gives
// the columns and rows whose pictures can pass it while they stand at most a cell away from
// their place, so a frame tests those cells alone rather than the whole grid.
class TileCulling {
public:
    static constexpr double MARGIN = 64;

    // An inclusive range of columns and rows; empty when last < first.
    struct Span {
        int firstColumn = 0;
        int lastColumn = -1;
        int firstRow = 0;
        int lastRow = -1;

        bool empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
        bool contains(int column, int row) const {
            return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
        }
        // The smallest span holding both.
        Span joined(const Span& other) const;
    };

    TileCulling(const Container& world, double viewWidth, double viewHeight, int tileWidth, int tileHeight);

    // Whether a picture whose top left corner is at (x, y) on the world layer is out of view:
    // out by its column or by its row, the two tests apart.
    bool offScreen(double x, double y) const { return columnOff(x) || rowOff(y); }
    bool columnOff(double x) const {
        return (x + MARGIN) * scaleX < -worldX || x * scaleX > -worldX + width + MARGIN;
    }
    bool rowOff(double y) const {
        return (y + MARGIN) * scaleY < -worldY || y * scaleY > -worldY + height + MARGIN;
    }
    // The cells of a grid of `columns` x `rows` whose pictures can be in view.
    Span span(int columns, int rows) const;

private:
    double worldX;
    double worldY;
    double scaleX;
    double scaleY;
    double width;
    double height;
    int tileWidth;
    int tileHeight;
};
