// Decoding start-up images on a second thread: the textures come out exactly as a plain load makes
// them, anything the worker cannot do falls back to the plain load, and the worker never makes the
// main thread wait for a file it has not started.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/HelperFixture.h"
#include "engine/ImageCodec.h"
#include "engine/ImageDecodeAhead.h"
#include "engine/TestImages.h"

namespace {

std::string AsText(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class DecodeAhead : public HelperFixture {
protected:
    std::vector<std::uint32_t> Pixels(HTEXTURE tex) {
        const int w = orb->Texture_GetWidth(tex), h = orb->Texture_GetHeight(tex);
        const std::uint32_t* p = orb->Texture_Lock(tex, true);
        std::vector<std::uint32_t> copy;
        if (p)
            copy.assign(p, p + static_cast<std::size_t>(w) * h);
        orb->Texture_Unlock(tex);
        return copy;
    }
};

TEST_F(DecodeAhead, TexturesAreTheSameAsPlainLoadsAndEachListedCopyIsTakenOnce) {
    WriteFile("data/a.png", AsText(orbtest::MakePng(6, 4)));
    WriteFile("data/b.png", AsText(orbtest::MakePng(3, 5)));
    const HTEXTURE plainA = orb->Texture_Load("data/a.png");
    const HTEXTURE plainB = orb->Texture_Load("data\\b.png");

    impl_->DecodeImagesAhead({"data\\a.png", "data/a.png", "data/b.png"});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // most likely all decoded by now
    const HTEXTURE a1 = orb->Texture_Load("data/a.png");
    const HTEXTURE a2 = orb->Texture_Load("data\\a.png");
    const HTEXTURE b = orb->Texture_Load("data/b.png", 0, true);
    const HTEXTURE a3 = orb->Texture_Load("data/a.png");  // both listed copies taken: a plain load
    impl_->EndDecodeAhead();

    for (HTEXTURE tex : {a1, a2, a3}) {
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(orb->Texture_GetWidth(tex, true), 6);
        EXPECT_EQ(orb->Texture_GetHeight(tex, true), 4);
        EXPECT_EQ(Pixels(tex), Pixels(plainA));
    }
    ASSERT_NE(b, 0u);
    EXPECT_EQ(Pixels(b), Pixels(plainB));
    EXPECT_STREQ(orb->System_GetErrorMessage(), "");
}

TEST_F(DecodeAhead, WhatTheWorkerCannotDecodeFailsOrLoadsAsItWouldWithoutIt) {
    WriteFile("data/broken.png", "not an image at all");
    WriteFile("data/Mixed.png", AsText(orbtest::MakePng(2, 2)));
    impl_->DecodeImagesAhead({"data/missing.png", "data/broken.png", "data/mixed.png"});

    EXPECT_EQ(orb->Texture_Load("data/missing.png"), 0u);
    EXPECT_STREQ(orb->System_GetErrorMessage(), "Can't load resource: data/missing.png");
    EXPECT_EQ(orb->Texture_Load("data/broken.png"), 0u);
    EXPECT_STREQ(orb->System_GetErrorMessage(), "Can't create texture: data/broken.png");
    // The disk's case differs from the content's: found the same way as a plain load finds it.
    const HTEXTURE mixed = orb->Texture_Load("data/mixed.png");
    ASSERT_NE(mixed, 0u);
    EXPECT_EQ(orb->Texture_GetWidth(mixed, true), 2);
}

TEST(ImageDecodeAhead, AFileNotStartedIsHandedBackAndTheCapPausesTheWorker) {
    const std::string dir = testing::TempDir();
    const std::vector<unsigned char> png = orbtest::MakePng(8, 8);
    for (const char* name : {"first.png", "second.png"}) {
        std::FILE* f = std::fopen((dir + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    std::vector<std::uint32_t> expected;
    int w = 0, h = 0;
    ASSERT_TRUE(orb::ImageCodec::Decode(png.data(), png.size(), expected, w, h));

    // A cap of one byte: once "first" is decoded the worker waits, so "second" is never started.
    orb::ImageDecodeAhead ahead({dir + "first.png", dir + "second.png", dir + "third.png"}, 1);
    for (int i = 0; i < 5000 && ahead.Finished() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ahead.Finished(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ahead.Finished(), 1u);

    orb::DecodedImage image;
    EXPECT_FALSE(ahead.Take(dir + "second.png", image));  // handed back, not waited for
    EXPECT_FALSE(ahead.Take(dir + "second.png", image));
    EXPECT_FALSE(ahead.Take(dir + "never-listed.png", image));
    ASSERT_TRUE(ahead.Take(dir + "first.png", image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.argb, expected);
    EXPECT_FALSE(ahead.Take(dir + "first.png", image));
    // Taking it made room: the worker goes on with "third" (a file that is not there).
    for (int i = 0; i < 5000 && ahead.Finished() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ahead.Finished(), 2u);
    EXPECT_FALSE(ahead.Take(dir + "third.png", image));
}

}  // namespace
