// DepthRaster: the 3D scene's own small rasteriser with a depth buffer. Painter's order cannot
// draw a sheet of paper lying on a desk, or the floor under the desk, right from every angle; a
// depth buffer can, whatever the scene builder does. Opaque triangles write depth, see-through
// and textured ones (drawn back to front) only test it. The frame is then handed to SDL as one
// texture under the interface. Internal to the SDL backend.
//
// A frame is queued and drawn in one go (Begin, Queue..., Finish): the rows are drawn a band at
// a time, every triangle of the band in the order it was queued, so the band's colour and depth
// stay in the cache while everything over them is drawn. The picture is the same as drawing each
// triangle at once, which Opaque and Blended do.
//
// The still layer: solids queued exactly as in the frame before (the room while the camera stands)
// are drawn once into a picture of their own, with its depth, and kept. While every one of them
// comes again, a frame puts back from it the pixels the last frame drew over, and draws only the
// solids that changed and the see-through triangles. The picture is the same as drawing it all,
// except where a changed solid and a still one lie at exactly the same depth: the still one shows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/solid_shapes.h"

namespace engine::sdl {

// A picture in memory for the rasteriser to sample (ARGB, rows from the top).
struct CpuTexture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;           // pixels per row
    uint32_t generation = 0;  // changes when pixels already drawn from change (an atlas starting over)
    bool valid() const { return pixels && width > 0 && height > 0; }
};

struct RasterPoint {
    float x = 0, y = 0;  // px
    float z = 1;         // camera-space depth (> 0)
    float u = 0, v = 0;  // texture position 0..1 (textured triangles only)
};

class DepthRaster {
public:
    void Resize(int width, int height);
    void Clear(uint32_t argb);

    // An opaque triangle of one colour: depth tested and written.
    void Opaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb);
    // A see-through or textured triangle: depth tested, not written; blended over what is there.
    // The colour multiplies the texture (or is the colour when there is none).
    void Blended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                 const CpuTexture* texture);

    // --- a queued frame ---
    // Starts one: the rows `top` to `bottom - 1` are drawn (cleared to `argb` first); the rows
    // outside keep what they had. With a `target` (those rows, `width` pixels apart, until Finish)
    // the colours go there instead of into pixels(), saving the copy into a streaming texture.
    void Begin(uint32_t argb, int top, int bottom, uint32_t* target = nullptr);
    void QueueOpaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb);
    // The texture's pixels must stay where they are until Finish.
    void QueueBlended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                      const CpuTexture* texture);
    void Finish();

    // On by default; off, every queued frame is drawn whole (a reference for the still layer).
    void SetStillLayer(bool on);
    // How the last queued frame was drawn.
    struct FrameReport {
        bool fromStill = false;        // over the kept still layer
        bool rebuilt = false;          // the still layer was drawn anew in it
        uint32_t stillSolids = 0;      // solids in the kept layer
        uint32_t drawnSolids = 0;      // solids drawn in the frame itself
        uint32_t stillSeeThrough = 0;  // see-through triangles in the kept layer
    };
    const FrameReport& lastFrame() const { return report_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return color_.data(); }
    uint64_t triangles() const { return triangles_; }
    void ResetCount() { triangles_ = 0; }

    // A triangle ready to draw, and how far down it has been drawn (internal to the raster).
    struct Setup {
        struct Edge {
            float dx, dy;  // per pixel step in x and in y
            float row;     // value at the centre of pixel (x0, y)
            float invDx;   // 1 / dx (0 when dx is)
            bool topLeft;
        } e[3];
        RasterPoint p[3];  // counter-clockwise on screen
        float iz[3];       // 1 / z of each corner
        float inv;         // 1 / twice the area
        int x0, x1, y0, y1;
        int y;  // next row to draw
    };

private:
    struct Queued {
        Setup setup;
        bool blended;
        uint32_t shape;  // its index in shapes_ (opaque) or seeThrough_ (blended)
        uint32_t argb;   // opaque
        Color color;     // blended
        CpuTexture texture;
    };

    // False when the triangle covers no pixel centre.
    bool Prepare(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Setup& s);
    uint32_t* FrameColor();  // the queued frame's row `top_` on
    float* FrameDepth();

    // What a band of rows starts from: the clear colour, what is there, or the still layer put
    // back where the last frame drew over it (dirty spans of still_).
    enum class BandStart { kClear, kAsItIs, kRestore };
    // Draws the queued triangles of `ranks` (ranks in order_, ascending) into `color` and `depth`
    // (both from row top_ on), a band of rows at a time.
    void DrawBands(const std::vector<uint32_t>& ranks, uint32_t* color, float* depth, BandStart start);
    // Decides whether the still layer draws this frame (marking isStill_), making it anew when
    // it pays; false: the frame is drawn whole.
    bool PlanStill();
    // Marks the kept solids when every one comes again.
    bool MatchStillSolids();
    // Marks the solids exactly as in the frame before; false when they are too small a share of
    // the frame to keep.
    bool MarkStillSolids();
    // The see-through triangles kept over the still solids (the composite): checked, dropped,
    // chosen afresh or made again.
    void PlanComposite(bool solidsMade);
    // Marks the see-through triangles that can be kept (`reuse`: the composite's own): still, with
    // no changed solid under them and no changed see-through triangle before them. False when
    // `reuse` and one of the composite's own cannot stay.
    bool PlanSeeThrough(bool reuse);
    void BuildStill();
    void BuildComposite();
    void FinishOverStill();
    const uint32_t* StillColor() const;    // what a frame over the layer starts from
    int64_t KeptRows(bool blended) const;  // rows of the marked triangles of one kind
    void Unmark(bool blended);
    static int Backoff(uint32_t lived, int backoff);
    int RowsDrawn(const Setup& s) const;

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> color_;
    std::vector<float> depth_;  // 1 / z; 0 is infinitely far
    uint64_t triangles_ = 0;
    std::vector<Queued> queue_;
    std::vector<uint32_t> order_, active_, merged_;  // Finish's lists, kept for their room
    std::vector<std::vector<uint32_t>> starting_;
    int top_ = 0, bottom_ = 0;      // rows of the queued frame
    uint32_t* target_ = nullptr;    // its colours, when not pixels()
    uint32_t clear_ = 0xFF000000u;  // of the queued frame
    bool shaped_ = false;           // its triangles' shapes are taken (the still layer was on at Begin)

    struct Still {
        bool on = true;
        bool valid = false;
        int top = 0, bottom = 0;  // the rows it was drawn for
        uint32_t clear = 0;
        std::vector<uint32_t> color;              // the still solids alone, whole frame size
        std::vector<float> depth;                 // their depth
        std::vector<uint32_t> composite;          // and the kept see-through triangles over them
        std::vector<SolidShape> shapes;           // in queue order
        std::vector<SeeThroughShape> seeThrough;  // see-through ones drawn into it, in order
        uint32_t frames = 0;                      // frames drawn over it since it was made
        int wait = 0, backoff = 0;                // frames before it may be made again
        bool useComposite = false;                // frames start from the composite
        uint32_t compositeFrames = 0;
        int compositeWait = 0, compositeBackoff = 0;
        bool frameIsLast = false;  // color_ and depth_ are the layer plus the spans below
        // Per row, the columns the last frame drew over the layer (lo > hi: none), and this frame's.
        std::vector<int32_t> dirtyLo, dirtyHi, nextLo, nextHi;
    } still_;
    std::vector<SolidShape> shapes_, lastShapes_;  // the opaque triangles of this frame and the last
    std::vector<SeeThroughShape> seeThrough_, lastSeeThrough_;  // the see-through ones
    std::vector<uint8_t> isStill_, keptMarks_;                  // per queued triangle
    std::vector<uint32_t> ranks_;                               // scratch for DrawBands' callers
    ShapeLookup<10> solidLookup_;
    ShapeLookup<25> seeThroughLookup_;
    TileMask changed_;  // where something drawn this frame lies under or before kept see-through ones
    FrameReport report_;
};

}  // namespace engine::sdl
