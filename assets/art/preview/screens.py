#!/usr/bin/env python3
"""Mock-ups of the menu screens at 800 x 600 for reviewing the art and the layout files.

Rasterises the pictures of art.manifest with rsvg-convert, cuts sprites as main.res declares
them (rectangle and hot spot), places the controls of the layout files where the screens put
them, and writes one PNG per screen. Texts use stand-in system fonts: the game's own bitmap
fonts come from the content pipeline. Usage: screens.py OUTPUT_FOLDER
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(os.path.dirname(ART), "data")

# stand-ins for the registered fonts: (family, size px, weight)
FONTS = {"Tasklist": ("DejaVu Sans", 16, "bold"), "Dialog": ("EB Garamond", 21, "normal"),
         "Menu": ("EB Garamond", 28, "normal"), "Diary": ("EB Garamond", 30, "italic"),
         "Loading": ("DejaVu Sans", 13, "bold"), "Main": ("DejaVu Sans", 16, "normal")}
TEXTS = {"MENU_PLAY": "Play", "MENU_OPTIONS": "Options", "MENU_CREDITS": "Credits", "MENU_EXIT": "Exit",
         "MENU_CHANGE_PLAYER": "Change player", "YES": "Yes", "NO": "No", "OK": "OK", "SCORES": "Scores",
         "SOUND_VOLUME": "Sound volume", "MUSIC_VOLUME": "Music volume", "FULLSCREEN": "Full screen",
         "MAIN_MENU": "Main menu", "PLAYERS": "Players", "NEW_PLAYER": "New", "DELETE_PLAYER": "Delete"}


def load_res():
    text = open(os.path.join(DATA, "Resource", "main.res")).read()
    text = re.sub(r";[^\n]*", "", text)
    textures, sprites = {}, {}
    for kind, name, body in re.findall(r'(Texture|Sprite|Animation)\s+"([^"]+)"\s*\{([^}]*)\}', text):
        if kind == "Texture":
            textures[name] = re.search(r'filename\s*=\s*"([^"]+)"', body).group(1)
        else:
            rect = [float(v) for v in re.search(r"rect\s*=\s*([-\d.]+)\s*,\s*([-\d.]+)\s*,\s*([-\d.]+)\s*,\s*([-\d.]+)", body).groups()]
            hot = re.search(r"hotspot\s*=\s*([-\d.]+)\s*,\s*([-\d.]+)", body)
            sprites[name] = (re.search(r'texture\s*=\s*"([^"]+)"', body).group(1), rect,
                             [float(v) for v in hot.groups()] if hot else [0.0, 0.0])
    return textures, sprites


def rasterise(out):
    sizes = {}
    for line in open(os.path.join(ART, "art.manifest")):
        line = line.split("#")[0].split()
        if len(line) != 4:
            continue
        dst, src, w, h = line
        png = os.path.join(out, "data", os.path.splitext(dst)[0] + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        if not os.path.exists(png) or os.path.getmtime(png) < os.path.getmtime(os.path.join(ART, src)):
            subprocess.run(["rsvg-convert", "-w", w, "-h", h, os.path.join(ART, src), "-o", png], check=True)
        sizes["data/" + dst] = (int(w), int(h), png)
    return sizes


class Mock:
    def __init__(self, out, textures, sprites, sizes):
        self.out, self.textures, self.sprites, self.sizes = out, textures, sprites, sizes
        self.parts = []

    def sprite(self, name, x, y, scale=1.0, angle=0.0, texture=False):
        if texture:  # whole texture, centre hot spot
            f = self.textures[name]
            w, h, _ = self.sizes[f]
            rect, hot = [0, 0, w, h], [w / 2, h / 2]
        else:
            tex, rect, hot = self.sprites[name]
            f = self.textures[tex]
        w, h, href = self.sizes[f]
        self.parts.append(
            f'<g transform="translate({x},{y}) rotate({angle * 57.29578}) scale({scale})">'
            f'<svg x="{-hot[0]}" y="{-hot[1]}" width="{rect[2]}" height="{rect[3]}" '
            f'viewBox="{rect[0]} {rect[1]} {rect[2]} {rect[3]}"><image width="{w}" height="{h}" href="{href}"/></svg></g>')

    def text(self, s, x, y, font="Main", align=10, color="#FFFFFF", angle=0.0, scale=1.0):
        fam, size, weight = FONTS[font]
        anchor = {0: "start", 1: "end", 2: "middle"}[align & 3]
        base = {0: "hanging", 4: "auto", 8: "central"}[align & 12]
        style = "italic" if weight == "italic" else "normal"
        weight = "normal" if weight == "italic" else weight
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.parts.append(
            f'<text transform="translate({x},{y}) rotate({angle * 57.29578}) scale({scale})" font-family="{fam}" '
            f'font-size="{size}" font-weight="{weight}" font-style="{style}" fill="{color}" '
            f'text-anchor="{anchor}" dominant-baseline="{base}">{s}</text>')

    def rect(self, x, y, w, h, color, opacity):
        self.parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{color}" fill-opacity="{opacity}"/>')

    def layout(self, path, ox, oy, pick=None):
        root = ET.parse(os.path.join(DATA, path)).getroot()
        for el in root:
            if pick and el.tag not in pick:
                continue
            x, y = ox + float(el.get("x", 0)), oy + float(el.get("y", 0))
            if el.get("sprite_up"):
                self.sprite(el.get("sprite_up"), x, y)
                cap = el.find("caption")
                if cap is not None:
                    self.text_el(cap, x, y)
            elif el.get("text_alias") or el.get("text"):
                self.text_el(el, ox, oy)

    def text_el(self, el, ox, oy):
        s = el.get("text") or TEXTS.get(el.get("text_alias"), el.get("text_alias"))
        color = el.get("color", "0xFFFFFFFF")
        self.text(s, ox + float(el.get("x", 0)), oy + float(el.get("y", 0)), el.get("font", "Main"),
                  int(el.get("alignment", 10)), "#" + color[4:], scale=float(el.get("scale", 1)))

    def dialog(self, path, question):
        root = ET.parse(os.path.join(DATA, path)).getroot()
        win = root.find("window")
        wx, wy = float(win.get("x")), float(win.get("y"))
        self.sprite(win.get("texture"), wx, wy)
        for el in root:
            if el.tag.startswith("button_"):
                self.sprite(el.get("sprite_up"), wx + float(el.get("x", 0)), wy + float(el.get("y", 0)))
                cap = el.find("caption")
                if cap is not None:
                    self.text_el(cap, wx + float(el.get("x", 0)), wy + float(el.get("y", 0)))
        if question:
            left, top = wx - float(root.get("text_offset_x")), wy - float(root.get("text_offset_y"))
            fam, size, _ = FONTS["Dialog"]
            self.parts.append(f'<rect x="{left}" y="{top}" width="{root.get("text_width")}" height="{root.get("text_height")}" '
                              f'fill="none" stroke="#FF00FF" stroke-opacity="0.3"/>')
            for i, line in enumerate(question):
                self.text(line, left + float(root.get("text_width")) / 2, top + 4 + i * (size + 4), "Dialog", 2)

    def save(self, name):
        svg = os.path.join(self.out, name + ".svg")
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600">\n' + "\n".join(self.parts) + "\n</svg>\n")
        subprocess.run(["rsvg-convert", svg, "-o", os.path.join(self.out, name + ".png")], check=True)
        self.parts = []


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "preview-out")
    os.makedirs(out, exist_ok=True)
    textures, sprites = load_res()
    m = Mock(out, textures, sprites, rasterise(out))
    dim = lambda: m.rect(0, 0, 800, 600, "#000000", 0.6)

    def menu(panel_y=510, welcome=True):
        m.sprite("MenuBackground", 400, 250, texture=True)
        if welcome:
            m.text("Welcome, DETECTIVE!", 230, 165, "Menu", 2, angle=-0.25)
            m.layout("Screens/MenuScreen.xml", 0, 0, pick={"button_select"})
        m.sprite("MenuPanel", 400, panel_y, texture=True)
        m.layout("Screens/MenuScreen.xml", 400, panel_y, pick={"button_play", "button_options", "button_credits", "button_exit"})

    m.rect(0, 0, 800, 600, "#FFFFFF", 1); m.sprite("OstrelLogo", 400, 300); m.save("01_logo_ostrel")
    m.rect(0, 0, 800, 600, "#FFFFFF", 1); m.sprite("QuillonLogo", 400, 300); m.save("02_logo_quillon")
    m.sprite("MarqueeLogo", 400, 300); m.sprite("EmptyBar", 400, 570)
    tex, rect, hot = sprites["ProgressBar"]
    m.sprites["ProgressBar9"] = (tex, [rect[2] * 1, rect[3] * 2, rect[2], rect[3]], hot)
    m.sprite("ProgressBar9", 400, 570); m.text("LOADING", 400, 570, "Loading"); m.save("03_loading")
    menu(); m.save("04_menu")
    menu(); dim(); m.sprite("InGameMenuWindow", 400, 280)
    m.layout("screens/OptionsScreenMain.xml", 400, 280, pick={"tab_highscores"})
    m.layout("screens/OptionsScreenMain.xml", 400, 280, pick={"tab_options"})
    m.layout("screens/OptionsScreenMain.xml", 400, 280, pick={"sound_volume_caption", "music_volume_caption", "fullscreen_caption", "button_ok"})
    for y, v in ((-50, 0.7), (30, 0.4)):
        m.sprite("InGameSliderBackground", 400, 280 + y); m.sprite("InGameSlider", 400 - 122 + 244 * v, 280 + y)
    t = sprites["InGameTrigger"]
    m.sprites["TriggerChecked"] = (t[0], [0, 80, 40, 40], [20, 20])
    m.sprite("TriggerChecked", 530, 370); m.sprite("InGameRect", 530, 370)
    m.save("05_options_main")
    dim(); m.sprite("InGameMenuWindow", 400, 280)
    m.layout("screens/OptionsScreenInGame.xml", 400, 280, pick={"tab_options"})
    m.layout("screens/OptionsScreenInGame.xml", 400, 280, pick={"tab_highscores"})
    m.layout("screens/OptionsScreenInGame.xml", 400, 280, pick={"button_resume", "button_exit"})
    for k, (n, s) in enumerate((("1.ANNA", 48210), ("2.BERT", 31005), ("3.CLARA", 1200))):
        m.text(n, 250, 180 + 30 * k, "Tasklist", 0); m.text(str(s), 450, 180 + 30 * k, "Tasklist", 0)
    m.save("06_options_ingame_scores")
    menu(); dim(); m.sprite("InGameMenuWindow", 400, 280)
    m.rect(400 - 115, 290 - 100 + 0 * 23, 230, 23, "#646464", 0.39)
    for k, n in enumerate(("DETECTIVE", "ANNA", "BERT")):
        m.text(n, 400, 290 - 100 - 4 + 23 * k, "Main", 2)
    m.layout("Screens/PlayersScreen.xml", 400, 280); m.save("07_players")
    menu(); dim(); m.dialog("Screens/DialogYesNo.xml", ["Do you really want", "to quit the game?"]); m.save("08_dialog_yesno")
    menu(); dim(); m.dialog("Screens/DialogYesNoClose.xml", ["Continue your game?", "(No starts a new one.)"]); m.save("09_dialog_yesnoclose")
    menu(); dim(); m.dialog("Screens/DialogOK.xml", ["A player with this", "name already exists."]); m.save("10_dialog_ok")
    menu(); dim(); m.dialog("Screens/DialogDelete.xml", ["Delete this player?"]); m.save("11_dialog_delete")
    menu(); dim(); m.dialog("Screens/DialogTutorial.xml", ["This is the map of the town.", "Click a place to go there.", "", "New places open as", "you solve the cases."]); m.save("12_dialog_tutorial")
    menu(); dim(); m.dialog("Screens/Credits.xml", None)
    m.parts.append('<g clip-path="none">')
    m.sprite("MarqueeLogoSmall", 390, 230, scale=0.4)
    m.text("PRODUCERS", 390, 300, "Tasklist", 2, "#FFFF9B")
    for i, n in enumerate(("Ada Lindqvist", "Tomas Reyes", "Mirela Okafor")):
        m.text(n, 390, 325 + 25 * i, "Tasklist", 2)
    m.parts.append("</g>"); m.save("13_credits")
    menu(); dim(); m.sprite("InGameMenuWindow", 400, 280)
    m.text("Find every object of the list.", 210, 255, "Tasklist", 8)
    m.sprite("LargeDecoratedButtonUp", 380, 430); m.text("OK", 380, 430, "Tasklist", color="#F4EAD2"); m.save("14_help")
    m.sprite("MenuBackground", 370, 320, scale=1.3, texture=True, angle=0.25)
    m.text("Enter your name:", 30, 250, "Diary", 0); m.text("ANNA|", 440, 240, "Diary", 0)
    m.sprite("LargeDecoratedButtonOver", 600, 380); m.text("OK", 600, 380, "Tasklist", color="#F4EAD2"); m.save("15_name_prompt")
    m.sprite("MarqueeLogo", 400, 300); m.sprite("ButtonSkipUp", 740, 565); m.sprite("Cursor", 300, 200); m.save("16_skip_cursor")


if __name__ == "__main__":
    main()
