#!/usr/bin/python3
"""Recovers the files of a secured disc. Written from docs/secured-discs.md alone.

    retrieve.py DISC-FOLDER TARGET-FOLDER PASSWORD [BUILT-IN-KEY]

Prints the content of encPW.dat in hexadecimal. Exits with 2 for a wrong password and with 3 when a file is damaged.
"""
import hashlib
import struct
import sys
from pathlib import Path

from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

DEFAULT_KEY = "4F7276616E6553656375726544697363"
OWN_ENTRIES = {"encdata.dat", "encpw.dat", "autorun.inf", "drretver"}
PIECE_SIZE = 65536
BOX_SIZE = 65588
WRONG_PASSWORD, DAMAGED = 2, 3


def open_box(key, box):
    """The content, or None when the box does not open."""
    try:
        return AESGCM(key).decrypt(box[:12], box[28:] + box[12:28], None) if len(box) >= 28 else None
    except InvalidTag:
        return None


def session_keys(data, password):
    assert data[:8] == b"ORVKEYS1"
    keys = open_box(hashlib.pbkdf2_hmac("sha256", password, data[8:24], 600_000, 16), data[24:])
    return keys and [keys[i:i + 16] for i in range(0, len(keys), 16)]


def decrypt(stored, keys):
    """The file's content, or None when it is damaged."""
    boxes = [stored[i:i + BOX_SIZE] for i in range(8, len(stored), BOX_SIZE)]
    key = next((key for key in keys if boxes and open_box(key, boxes[0])), None)
    if not key or not stored.startswith(b"ORVFILE1"):
        return None
    content = bytearray()
    number, size = struct.unpack_from("<QQ", open_box(key, boxes[0]))
    for box in boxes:
        opened = open_box(key, box)
        if not opened or struct.unpack_from("<QQQ", opened) != (number, size, len(content)):
            return None
        content += opened[24:]
    return content if len(content) == size and len(boxes) == size // PIECE_SIZE + 1 else None


def main(disc, target, password, built_in_key=DEFAULT_KEY):
    root = {entry.name.lower(): entry for entry in Path(disc).iterdir()}
    half_password, data = (open_box(bytes.fromhex(built_in_key), root[name].read_bytes())
                           for name in ("encpw.dat", "encdata.dat"))
    print(half_password.hex())
    keys = session_keys(data, password.encode("cp1252"))
    if not keys:
        return WRONG_PASSWORD

    status = 0
    for path in Path(disc).rglob("*"):
        name = path.relative_to(disc)
        if path.is_dir() or name.parts[0].lower() in OWN_ENTRIES:
            continue
        content = path.read_bytes()
        if content.startswith(b"ORVFILE1") or path.suffix == ".!dr":
            content = decrypt(content, keys)
        if content is None:
            print("damaged:", name)
            status = DAMAGED
            continue
        output = Path(target, str(name).removesuffix(".!dr"))
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_bytes(content)
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
