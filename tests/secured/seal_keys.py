#!/usr/bin/python3
"""Writes an encData.dat whose key list has any length, as anyone who knows the password can. Written from
docs/secured-discs.md alone.

    seal_keys.py FILE PASSWORD LENGTH [BUILT-IN-KEY]

The key list is LENGTH random bytes.
"""
import hashlib
import os
import sys
from pathlib import Path

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

from retrieve import DEFAULT_KEY


def seal(key, content):
    nonce = os.urandom(12)
    sealed = AESGCM(key).encrypt(nonce, content, None)  # the ciphertext, then the tag
    return nonce + sealed[-16:] + sealed[:-16]


def main(path, password, length, built_in_key=DEFAULT_KEY):
    salt = os.urandom(16)
    wrapping_key = hashlib.pbkdf2_hmac("sha256", password.encode("cp1252"), salt, 600_000, 16)
    data = b"ORVKEYS1" + salt + seal(wrapping_key, os.urandom(int(length)))
    Path(path).write_bytes(seal(bytes.fromhex(built_in_key), data))


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
