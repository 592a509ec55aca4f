; A boot sector that says which image the BIOS started and how: it writes "WORD from drive XX" to the first serial
; port, XX being the BIOS drive number in hex, and then ends the emulator's run through its debug-exit port. WORD is
; given when assembling (nasm -DWORD=...). Nothing here depends on the address the sector was loaded at, because
; BIOSes differ in whether they start it at 0000:7C00 or at the catalogue's load segment with offset 0.
bits 16

serial equ 0x3f8
debug_exit equ 0xf4
exit_code equ 0x10 ; the emulator ends with 2 * 0x10 + 1

    mov bl, dl ; the drive that the BIOS booted from
    mov dx, serial

%defstr word WORD
%strcat line word, " from drive "
%strlen length line
%assign i 1
%rep length
%substr char line i
    mov al, char
    out dx, al
%assign i i + 1
%endrep

    mov cx, 2
digit:
    rol bl, 4
    mov al, bl
    and al, 0x0f
    add al, '0'
    cmp al, '9'
    jbe .write
    add al, 'A' - '9' - 1
.write:
    out dx, al
    loop digit
    mov al, 10
    out dx, al

    mov dx, debug_exit
    mov al, exit_code
    out dx, al
stop:
    hlt
    jmp stop

    times 510 - ($ - $$) db 0
    dw 0xaa55
