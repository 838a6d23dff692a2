# kova_wine_run(SCRIPT PREFIX DPI): writes SCRIPT, which runs a Windows program in the Wine prefix
# PREFIX (made on first use) on a screen of DPI pixels per inch.
function(kova_wine_run script prefix dpi)
  set(KOVA_WINEPREFIX ${prefix})
  set(KOVA_WINE_DPI ${dpi})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${script}
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
                 @ONLY)
endfunction()
