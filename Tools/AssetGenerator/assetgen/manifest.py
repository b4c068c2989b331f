"""Every picture and sound of the demo game: its resource path (no extension), its kind and its size."""

from dataclasses import dataclass
from functools import partial

from . import audio, backgrounds, cg, characters, decryption, items, opening, ui
from .canvas import Canvas


@dataclass
class Asset:
    path: str                 # resource path, without extension
    kind: str                 # "picture", "opaque" (picture without alpha), "effect", "music", "record"
    size: tuple = ()          # (width, height) as written, or () for sounds and records
    build: object = None      # callable giving a Canvas, a sample array or a text
    note: str = ""


def painted(function, width, height):
    c = Canvas(width, height)
    function(c)
    return c


def picture(path, size, function, note, opaque=False):
    return Asset(path, "opaque" if opaque else "picture", size, partial(painted, function, *size), note)


def built(path, size, function, note, opaque=False):
    return Asset(path, "opaque" if opaque else "picture", size, function, note)


Full = (1920, 1080)

Backgrounds = [
    ("school_gate_rain", backgrounds.schoolGateRain, "school gate at dusk, rain, lamps"),
    ("classroom_evening", backgrounds.classroomEvening, "classroom after school, dusk through the windows"),
    ("corridor", backgrounds.corridor, "long school corridor at dusk"),
    ("library", backgrounds.library, "school library, shelves and warm lamps"),
    ("library_basement", backgrounds.libraryBasement, "store room under the library, one bulb, door ajar"),
    ("library_basement_lock", backgrounds.libraryBasementLock,
     "the store room door's four-digit lock, close up; digit windows where the inline answer shows its digits"),
    ("infirmary", backgrounds.infirmary, "school infirmary, bed and curtain"),
    ("station_platform", backgrounds.stationPlatform, "small station at night in the rain"),
    ("street_crossing_night", backgrounds.streetCrossingNight, "rainy crossing at night, red light"),
    ("memory_void", backgrounds.memoryVoid, "dreamlike dark place with drifting lights"),
]

CharacterNotes = {
    "ruoxi_neutral": "方若溪, calm (default portrait of ruoxi)",
    "ruoxi_smile": "方若溪, smiling",
    "ruoxi_worried": "方若溪, worried",
    "yihe_talk": "陈一禾, talking (default portrait of yihe; never on stage)",
    "classmate_girl": "女同学 (default portrait of classmate)",
    "library_admin": "图书馆管理员 (default portrait of librarian)",
    "doctor": "校医 (default portrait of doctor)",
    "watchman_cold": "记忆守夜人 (default portrait of watchman)",
}

ItemNotes = {
    "library_card": "借书证", "brass_key": "铜钥匙", "hairpin": "发夹", "torn_note": "残页", "old_photo": "旧照片",
}


def _characterPicture(key):
    return characters.character(key)


def _itemIcon(key):
    return items.icon(key)


def _itemDetail(key):
    return items.itemDetail(key)


def _layer(function):
    return function()


def _openingManifest():
    import json
    layers = [{"layerName": name, "sprite": "Galgame/OpeningAnimation/" + name} for name, _ in opening.Layers]
    return json.dumps({"layers": layers}, ensure_ascii=False, indent=2) + "\n"


def assets():
    out = []
    for key, function, note in Backgrounds:
        out.append(picture("Galgame/Backgrounds/" + key, Full, function, note, opaque=True))
    out.append(picture("Galgame/UI/cover_background", Full, backgrounds.coverBackground,
                       "title screen: town from the hill at dusk, calm upper middle for the title", opaque=True))
    for key, note in CharacterNotes.items():
        out.append(built("Galgame/Characters/" + key, (characters.Width, characters.Height),
                         partial(_characterPicture, key), note))
    out.append(picture("Galgame/CG/rain_umbrella", Full, cg.rainUmbrella, "two under one rose umbrella at the station",
                       opaque=True))
    out += [
        picture("Galgame/UI/dialogue_frame", (1680, 300), ui.dialogueFrame, "dialogue box frame"),
        picture("Galgame/UI/name_plate", (190, 54), ui.namePlate, "speaker name plate"),
        picture("Galgame/UI/choice_button", (556, 64), ui.choiceButton, "choice button; also the yes/no buttons"),
        picture("Galgame/UI/save_screen", Full, ui.saveScreen, "save and load page with the five slot cards",
                opaque=True),
        picture("Galgame/UI/item_collection_closed", (71, 1056), ui.collectionClosed, "collection panel, closed"),
        picture("Galgame/UI/item_collection_open", (223, 1056), ui.collectionOpen, "collection panel, open"),
        picture("Galgame/UI/hotspot_arrow", (200, 200), ui.hotspotArrow, "hotspot picture: arrow pointing right"),
        picture("Galgame/UI/hotspot_ring", (200, 200), ui.hotspotRing, "hotspot picture: ring marking a spot"),
        picture("Galgame/UI/window_icon", (64, 64), ui.windowIcon, "window icon: rose umbrella in the rain"),
    ]
    for key, note in ItemNotes.items():
        out.append(built("Galgame/Items/" + key, (164, 164), partial(_itemIcon, key), "item icon: " + note))
    for key in items.Details:
        out.append(built("Galgame/Items/Details/" + key, (1280, 720), partial(_itemDetail, key),
                         "item detail picture: " + items.Details[key][0]))
    d = "Galgame/UI/Decryption/"
    out += [
        picture(d + "map_background", Full, decryption.mapBackground, "campus map; right strip x 1640-1920 kept for "
                "buttons", opaque=True),
        picture(d + "clues_popup", Full, decryption.cluesPopup, "clues board"),
        picture(d + "collection_popup", Full, decryption.collectionPopup, "collection with three slots and plus"),
        picture(d + "memory_popup", Full, decryption.memoryPopup, "journal page under the tilted chapter list"),
        picture(d + "phone_popup", Full, decryption.phonePopup, "phone with a chat"),
    ]
    for key in ("rabbit1", "rabbit2", "keychain"):
        out.append(built(d + "collection_" + key, (256, 256), partial(decryption.collectionIcon, key),
                         "collectible: " + decryption.CollectibleDetails[key][0]))
        out.append(built(d + "detail_" + key + "_popup", Full, partial(decryption.collectibleDetailPopup, key),
                         "detail popup: " + decryption.CollectibleDetails[key][0]))
    for key, caption in decryption.Icons.items():
        out.append(built(d + key, (180, 180), partial(decryption.mapIcon, key), "map button: " + caption))
    for name, function in opening.Layers:
        out.append(built("Galgame/OpeningAnimation/" + name, (opening.W, opening.H), partial(_layer, function),
                         "opening layer " + name))
    out.append(Asset("Galgame/OpeningAnimation/OpeningAnimationManifest", "record", (), _openingManifest,
                     "opening layers by name"))
    for key, function in audio.Music.items():
        out.append(Asset("Galgame/Audio/BGM/" + key, "music", (), function, "music loop"))
    for key, function in audio.Effects.items():
        out.append(Asset("Galgame/Audio/SFX/" + key, "effect", (), function, "sound effect"))
    return out
