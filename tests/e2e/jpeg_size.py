"""Writes a copy of a JPEG whose frame header claims another size: the first
start-of-frame segment (any SOFn, baseline, progressive or arithmetic; not
DHT, JPG or DAC, which share the marker range) gets the new height and width.
Usage: jpeg_size.py WIDTH HEIGHT IN OUT"""
import sys


def patched(data, width, height):
    data = bytearray(data)
    i = 2
    while i + 4 <= len(data):
        marker = data[i + 1]
        length = data[i + 2] << 8 | data[i + 3]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            data[i + 5:i + 7] = height.to_bytes(2, "big")
            data[i + 7:i + 9] = width.to_bytes(2, "big")
            return bytes(data)
        i += 2 + length
    raise SystemExit("jpeg_size.py: no frame header found")


if __name__ == "__main__":
    width, height, source, target = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    with open(source, "rb") as f:
        out = patched(f.read(), width, height)
    with open(target, "wb") as f:
        f.write(out)
