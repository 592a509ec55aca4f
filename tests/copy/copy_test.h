// The fixture of the tests of disc copies.
#pragma once

#include "engines/kDiscDup.h"
#include "support/sdk_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

/// A copy project and its burn manager.
struct Copy
{
    HRESULT Run() const { return burner->Burn(VARIANT_FALSE); }

    CComPtr<ICopyDiscPrj> project;
    CComPtr<IBurnMgr> burner;
};

class CopyTest : public SdkTest
{
protected:
    /// One letter is a drive, a path that ends with a backslash a folder, and any other an image.
    static Copy NewCopy(const std::wstring& source, const std::wstring& target);

    /// An image of a few transfers' length, by another writer, that holds one file at this path.
    static void MakeImage(const std::string& image, const std::string& file = "data.bin");

    /// Two tracks of noise in disc.bin with disc.cue, both audio unless a mode says otherwise.
    static void MakeAudioDisc(const std::wstring& folder, const char* firstMode = "AUDIO",
                              const char* secondMode = "AUDIO");

    static bool AreSame(const std::string& first, const std::string& second)
    {
        return RunOnHost("cmp " + first + " " + second).status == 0;
    }

    /// Every file of the test with its checksum.
    static std::string Snapshot() { return Host("find . -name sdk -prune -o -type f -exec cksum {} + | sort"); }
};
