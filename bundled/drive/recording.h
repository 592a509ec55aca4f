// What one burn writes, and the stages in which it does so. Failures throw a CException.
#pragma once

#include "common/file.h"
#include "common/job.h"
#include "drive/disc_writer.h"

#include <memory>

/// Bytes that can be streamed as often as a job needs them. Each pass advances the job's progress by Size.
class CRecording
{
public:
    virtual ~CRecording() = default;

    virtual ULONGLONG Size() const = 0;

    void Stream(CJobProgress& progress, const PieceConsumer& consume) const;

    /// Writes the bytes into a temporary image in the working folder, from which they are streamed from then on.
    void Stage(CJobProgress& progress, const std::wstring& folder = WorkingFolder());

    /// The stage that fills an image file. The caller commits the file and ends the stage.
    void WriteImage(CFile& image, const BurnSettings& settings, CJobProgress& progress) const;

    /// The last stages of a burn, as the settings ask for them: the image, the test or the recording, verifying.
    void Record(CDiscWriter& writer, const BurnSettings& settings, CJobProgress& progress);

protected:
    virtual void Produce(const PieceConsumer& consume) const = 0;

private:
    using ReadBack = std::function<void(ULONGLONG offset, std::span<BYTE> buffer)>;

    /// Fails with ERROR_CRC when what was written differs.
    void Verify(CJobProgress& progress, const ReadBack& readBack) const;

    std::unique_ptr<CAtomicFile> m_image; // never committed, so it vanishes
};
