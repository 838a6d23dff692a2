#!/bin/sh
# Makes a Wine prefix ready for the program, once: fonts, the CJK face replacement, the font
# links for the captions, menus, message boxes and tool tips, and unmanaged windows (no stalls
# without a window manager), at a screen of DPI pixels per inch (default 96). Safe to call from
# several processes at once. A prefix made by an older version of these settings is made again.
# Usage: wine-prefix.sh PREFIX [DPI]
set -eu
prefix=$1
dpi=${2:-96}
version="4 $dpi"
ready() { [ "$(cat "$prefix/.kova-ready" 2>/dev/null)" = "$version" ]; }
ready && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
ready && exit 0

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
rm -rf "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/" 2>/dev/null || true
# Micro Hei stands in for 黑体 and lends its Chinese to Tahoma: its outlines read at 8 pt, where
# Zen Hei's embedded bitmaps break ("导出" became "寻H", an 8 an "S").
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v '黑体' /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
# Wine draws captions (bold), menus, message boxes and tool tips in Tahoma, which has no Chinese:
# a link for each weight (the bold one is looked up by its own name).
link='wqy-microhei.ttc,WenQuanYi Micro Hei'
for face in Tahoma 'Tahoma Bold'; do
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
    /t REG_MULTI_SZ /d "$link" /f >/dev/null 2>&1
done
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w
echo "$version" >"$prefix/.kova-ready"
