// The pictures drawn from 3D looks: the accused's photo and the evidence icons.
#include "app/sprite_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

namespace fs = std::filesystem;
using engine::sdl::PixelImage;

const fs::path kData = fs::path(VERDICT_SOURCE_DIR) / "data";

double Coverage(const PixelImage& image) {
    size_t covered = 0;
    for (uint32_t p : image.pixels) covered += (p >> 24) > 128;
    return double(covered) / double(image.pixels.size());
}

// The larger side of the box around the pixels that show something, as a share of the picture.
double Extent(const PixelImage& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((image.Raw(x, y) >> 24) > 128) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    return x1 < 0 ? 0 : double(std::max(x1 - x0 + 1, y1 - y0 + 1)) / double(image.width);
}

// Colours told apart at 4 bits a channel, among the pixels that show something.
size_t Colours(const PixelImage& image) {
    std::set<uint32_t> seen;
    for (uint32_t p : image.pixels)
        if ((p >> 24) > 128) seen.insert((p >> 4) & 0x0F0F0F);
    return seen.size();
}

// VERDICT_PICTURES=<folder> keeps the pictures (raw ARGB with a width/height header) to look at.
void Keep(const PixelImage& image, const std::string& name) {
    const char* folder = std::getenv("VERDICT_PICTURES");
    if (!folder) return;
    std::ofstream out(fs::path(folder) / (name + ".argb"), std::ios::binary);
    out << image.width << ' ' << image.height << '\n';
    out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size() * 4));
}

TEST(SpriteLooksTest, EveryEvidenceItemAndDecoyHasAnIconThatShowsItsShape) {
    std::ifstream in(kData / "evidence/items.json");
    const auto items = nlohmann::json::parse(in)["items"];
    ASSERT_FALSE(items.empty());
    std::set<std::vector<uint32_t>> distinct;
    for (const auto& item : items) {
        const std::string name = item["name"];
        SCOPED_TRACE(name);
        const PixelImage icon = PaintEvidenceIcon(kData, name);
        Keep(icon, "icon_" + name);
        ASSERT_GT(icon.width, 64);
        // The item fills the picture without being a swatch: a shape on a clear background,
        // shaded by the light (a thin item such as a golf club covers little of it).
        EXPECT_GT(Extent(icon), 0.45);
        EXPECT_GT(Coverage(icon), 0.01);
        EXPECT_LT(Coverage(icon), 0.85);
        EXPECT_GT(Colours(icon), 3u);
        EXPECT_EQ(icon.pixels.front() >> 24, 0u) << "the corner is see-through";
        distinct.insert(icon.pixels);
    }
    EXPECT_EQ(distinct.size(), items.size()) << "no two items share a picture";
    EXPECT_TRUE(PaintEvidenceIcon(kData, "no such thing").pixels.empty());
}

TEST(SpriteLooksTest, ThePhotoIsDrawnFromTheAccusedsOwnLookOrTheGenericOne) {
    engine::testing::TempDir dir;
    fs::copy(kData / "characters.json", dir / "characters.json");
    std::ifstream in(kData / "characters.json");
    auto looks = nlohmann::json::parse(in);
    looks["looks"]["s3_accused"] = {{"hair", "long"}, {"hairColor", "#d11f1f"}, {"skin", "#5a3a28"}};
    std::ofstream(dir / "characters.json") << looks.dump();

    const PixelImage own = PaintAccusedPhoto(dir.path(), "s3");
    const PixelImage generic = PaintAccusedPhoto(dir.path(), "t98");
    Keep(own, "photo_s3");
    Keep(generic, "photo_generic");
    ASSERT_EQ(own.width, own.height);
    EXPECT_EQ(Coverage(own), 1.0) << "a photo is opaque: the accused before the wall";
    EXPECT_NE(own.pixels, generic.pixels);
    // The red hair of the own look shows at the top of the head.
    size_t red = 0;
    for (uint32_t p : own.pixels)
        red += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70;
    EXPECT_GT(red, own.pixels.size() / 50);
    EXPECT_EQ(PaintAccusedPhoto(dir.path(), "t99").pixels, generic.pixels)
        << "without a look: the generic one";
}

}  // namespace
}  // namespace verdict
