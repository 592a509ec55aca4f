// Whether a PC boots what was burned: an emulated one, whose BIOS reads the El Torito catalogue of the image.
#include "data_test.h"

namespace
{
/// The exit status of the emulator when the boot sector has run to its end: twice the code it writes, plus one.
constexpr int kBootSectorRan = 2 * 0x10 + 1;

/// The boot sector of boot_sector.asm, which reports its word, padded with zeros to a size.
void WriteBootSector(const std::string& file, const std::string& word, size_t size)
{
    Host("nasm -f bin -DWORD=" + word + " -o " + file + " $SOURCE/tests/data/boot_sector.asm && truncate -s " +
         std::to_string(size) + ' ' + file);
}

/// Starts a PC from an image in its CD drive and nothing else. A failed boot restarts it at once, which ends the run.
HostResult Boot(const std::string& image)
{
    const HostResult run = RunOnHost(
        "rm -f serial; timeout 60 qemu-system-i386 -nographic -display none -monitor none -no-reboot -nic none "
        "-boot d,reboot-timeout=0 -serial file:serial -device isa-debug-exit,iobase=0xf4,iosize=0x04 "
        "-drive media=cdrom,format=raw,file=" +
        image);
    return {run.status, run.output + Host("cat serial")};
}
} // namespace

using Booting = DataTest;

TEST_F(Booting, APcBootsTheImageAsTheCatalogueSays)
{
    WriteBytes(L"tree\\a.txt", "a");
    WriteBootSector("floppy.img", "FLOPPY", 1440 * 1024);
    WriteBootSector("small.img", "SMALL", 512);
    const auto project = ProjectOf(L"tree", 0, ORVANPROJECT_TYPE_CREATE_BOOTABLE);

    // An emulated floppy is drive 0, while without emulation the BIOS gives the CD a number of its own. So the words
    // also tell a floppy image that was booted without emulation.
    for (const auto& [image, report] :
         {std::pair{L"floppy.img", "FLOPPY from drive 00\n"}, {L"small.img", "SMALL from drive E0\n"}})
    {
        SCOPED_TRACE(report);
        ASSERT_OK(project.As<IBootableInfo>()->set_BootImageFile(Text(image)));
        ASSERT_OK(BurnImage(project, L"out.iso"));
        const auto [status, output] = Boot("out.iso");
        EXPECT_EQ(status, kBootSectorRan) << output;
        EXPECT_THAT(output, HasSubstr(report));
    }
}

TEST_F(Booting, APcDoesNotBootAProjectThatIsNotBootable)
{
    WriteBytes(L"tree\\a.txt", "a");
    WriteBootSector("floppy.img", "FLOPPY", 1440 * 1024);
    const auto project = ProjectOf(L"tree", 0, ORVANPROJECT_TYPE_CREATE_BOOTABLE);
    const auto boot = project.As<IBootableInfo>();
    ASSERT_OK(boot->set_BootImageFile(Text(L"floppy.img")));
    ASSERT_OK(boot->set_Bootable(VARIANT_FALSE));
    ASSERT_OK(BurnImage(project, L"out.iso"));

    const auto [status, output] = Boot("out.iso");
    EXPECT_NE(status, kBootSectorRan);
    EXPECT_THAT(output, AllOf(HasSubstr("Booting from DVD/CD"), HasSubstr("Boot failed"), Not(HasSubstr("FLOPPY"))));
}
