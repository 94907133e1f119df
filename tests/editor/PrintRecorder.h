#pragma once
// A page that records the text drawn on it, where it lands in device units,
// instead of printing it: for checking what a printout puts where.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>

#include <vector>

namespace printtest {

struct DrawnText {
    QPointF at; // the baseline's left end, in device units
    QString text;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawRects(const QRectF *, int) override { }
    void drawRects(const QRect *, int) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        texts.push_back({painter()->combinedTransform().map(p), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

// A page of `width` by `height` device units at `dpi` dots per inch.
class RecordingPage : public QPaintDevice {
public:
    RecordingPage(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) { }
    ~RecordingPage() override = default;

    QPaintEngine *paintEngine() const override { return &engine_; }
    std::vector<DrawnText> &texts() { return engine_.texts; }
    QSize size() const { return {width_, height_}; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            return width_ * 254 / (10 * dpi_);
        case PdmHeightMM:
            return height_ * 254 / (10 * dpi_);
        case PdmNumColors:
            return 256;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int width_, height_, dpi_;
    mutable RecordingEngine engine_;
};

} // namespace printtest
