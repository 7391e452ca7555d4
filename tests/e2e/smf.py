"""Small Standard MIDI Files for the end-to-end tests: one track, format 0."""
import struct

END_OF_TRACK = b"\x00\xFF\x2F\x00"


def vlq(n):
    """A variable-length quantity, as delta times are written."""
    out = [n & 0x7F]
    while n > 0x7F:
        n >>= 7
        out.insert(0, 0x80 | (n & 0x7F))
    return bytes(out)


def tempo(us_per_quarter):
    return b"\x00\xFF\x51\x03" + us_per_quarter.to_bytes(3, "big")


def smf(events, division=480):
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, division) +
            b"MTrk" + struct.pack(">I", len(events)) + events)
