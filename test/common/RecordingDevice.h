#pragma once

#include <QPaintDevice>
#include <QPaintEngine>

namespace qctest {

// A paint device of a given size at 96 dots per inch that hands everything painted on it to a recording engine of the
// test's own (what a picture draws: its lines, texts, ellipses …), so that a test can replay a vector picture and look
// at what it holds.
template <typename Engine> class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height) : m_width(width), m_height(height) {}

    mutable Engine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    int m_width;
    int m_height;
};

} // namespace qctest
