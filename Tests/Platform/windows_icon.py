#!/usr/bin/python3
"""The packaged Windows player carries the game's icon: an icon group resource (RT_GROUP_ICON) whose largest
image is the game's window icon picture.

usage: windows_icon.py PACKAGED_EXE PICTURE
"""
import io
import struct
import sys

import pefile
from PIL import Image, ImageChops, ImageStat

RT_ICON, RT_GROUP_ICON = 3, 14


def resources(pe, kind):
    """Resource id to bytes, for the resources of one type (first language of each)."""
    found = {}
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory is not None else []:
        if entry.id != kind:
            continue
        for item in entry.directory.entries:
            data = item.directory.entries[0].data.struct
            found[item.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def largest_icon(group, icons):
    _, kind, count = struct.unpack_from("<HHH", group)
    if kind != 1 or count == 0:
        sys.exit("windows_icon.py: the icon group is empty")
    entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
    width, _, _, _, _, _, _, icon_id = max(entries, key=lambda e: e[0] or 256)
    if icon_id not in icons:
        sys.exit(f"windows_icon.py: the icon group names icon {icon_id}, which is not there")
    return Image.open(io.BytesIO(icons[icon_id])).convert("RGBA"), width or 256


def main():
    pe = pefile.PE(sys.argv[1])
    groups = resources(pe, RT_GROUP_ICON)
    if not groups:
        sys.exit(f"windows_icon.py: {sys.argv[1]} has no icon group resource")
    icon, side = largest_icon(next(iter(groups.values())), resources(pe, RT_ICON))
    picture = Image.open(sys.argv[2]).convert("RGBA").resize((side, side), Image.LANCZOS)
    difference = max(ImageStat.Stat(ImageChops.difference(icon, picture)).mean)
    print(f"windows_icon.py: icon of {len(groups)} group, largest {side}x{side}, differs from the game's "
          f"picture by {difference:.1f} of 255 on average")
    sys.exit(0 if difference < 8 else 1)


if __name__ == "__main__":
    main()
