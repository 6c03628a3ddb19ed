# Installing Plandor into the standard places (GNUInstallDirs; the top CMakeLists names the
# documentation folder share/doc/plandor), the desktop integration, the manual pages made from the
# programs' own --help, the user manual, and the Debian package (`make package`, CPack).

set(PLANDOR_APP_ID io.github.plandor.Plandor)
set(_pkg "${PROJECT_SOURCE_DIR}/packaging")
set(_gen "${PROJECT_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${_gen}")

# The programs find the installed manual from their own folder, so a DESTDIR or moved tree works.
file(RELATIVE_PATH PLANDOR_MANUAL_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DOCDIR}")
set_source_files_properties("${PROJECT_SOURCE_DIR}/src/app/Manual.cpp" TARGET_DIRECTORY plandor_app
                            PROPERTIES COMPILE_DEFINITIONS "PLANDOR_MANUAL_FROM_BIN=\"${PLANDOR_MANUAL_FROM_BIN}\"")

set(_outputs "")
# gzip -9n: no name or time stamp inside, as Debian wants its manual pages and changelog.
function(plandor_gzip in out)
  add_custom_command(OUTPUT "${out}" COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${in}" "${out}"
                     DEPENDS "${in}" VERBATIM)
endfunction()

# Manual pages: help2man runs each program's --help and --version (the one source of both) and adds
# the sections of packaging/<program>.h2m.
find_program(PLANDOR_HELP2MAN help2man)
set(_programs plandor-cli)
if(TARGET plandor)
  list(APPEND _programs plandor)
endif()
set(_man_pages "")
if(PLANDOR_HELP2MAN)
  foreach(_program ${_programs})
    add_custom_command(
      OUTPUT "${_gen}/${_program}.1"
      # A sanitizer build's program must not fail the page for a leak report at exit.
      COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0 "${PLANDOR_HELP2MAN}" --no-info --section=1 "--include=${_pkg}/${_program}.h2m"
              "--output=${_gen}/${_program}.1" "$<TARGET_FILE:${_program}>"
      DEPENDS ${_program} "${_pkg}/${_program}.h2m" VERBATIM)
    plandor_gzip("${_gen}/${_program}.1" "${_gen}/${_program}.1.gz")
    list(APPEND _man_pages "${_gen}/${_program}.1")
    list(APPEND _outputs "${_gen}/${_program}.1.gz")
    install(FILES "${_gen}/${_program}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endforeach()
else()
  message(WARNING "help2man not found (scripts/install-deps.sh installs it): no manual pages")
endif()

# The user manual, PlandorHelp.pdf, is printed from the pages the help window shows (docs/manual/,
# compiled into the program) by plandor-manual-pdf. A build without the window program has no such
# tool: there the manual pages printed as one PDF stand in for it.
set(_manual "${_gen}/PlandorHelp.pdf")
find_program(PLANDOR_GROFF groff)
if(TARGET plandor-manual-pdf)
  add_custom_command(OUTPUT "${_manual}"
                     COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                             "$<TARGET_FILE:plandor-manual-pdf>" "${_manual}"
                     DEPENDS plandor-manual-pdf VERBATIM)
elseif(PLANDOR_GROFF AND _man_pages)
  add_custom_command(OUTPUT "${_manual}"
                     COMMAND sh -c "\"$0\" -man -Tpdf -P-pa4 \"$@\" > \"${_manual}\"" "${PLANDOR_GROFF}" ${_man_pages}
                     DEPENDS ${_man_pages} VERBATIM)
else()
  set(_manual "")
  message(WARNING "no plandor-manual-pdf and no groff to print the manual pages: no user manual")
endif()
if(_manual)
  install(FILES "${_manual}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # Beside each program in the build folder, where Help > Index and --manual look first.
  foreach(_program ${_programs})
    get_target_property(_dir ${_program} BINARY_DIR)
    add_custom_command(OUTPUT "${_dir}/PlandorHelp.pdf" COMMAND "${CMAKE_COMMAND}" -E copy "${_manual}" "${_dir}/PlandorHelp.pdf"
                       DEPENDS "${_manual}" VERBATIM)
    list(APPEND _outputs "${_dir}/PlandorHelp.pdf")
  endforeach()
endif()

configure_file("${_pkg}/changelog.in" "${_gen}/changelog" @ONLY)
plandor_gzip("${_gen}/changelog" "${_gen}/changelog.gz")
list(APPEND _outputs "${_gen}/changelog.gz")
install(FILES "${_pkg}/copyright" "${_gen}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

install(TARGETS plandor-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_pkg}/plandor-cli.bash-completion" DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME plandor-cli)

configure_file("${_pkg}/${PLANDOR_APP_ID}.metainfo.xml.in" "${_gen}/${PLANDOR_APP_ID}.metainfo.xml" @ONLY)
if(TARGET plandor)
  install(TARGETS plandor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${_pkg}/${PLANDOR_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${_gen}/${PLANDOR_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${_pkg}/${PLANDOR_APP_ID}.mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
          RENAME "${PLANDOR_APP_ID}.xml")
  install(FILES "${_pkg}/${PLANDOR_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  # PNG sizes of the icon for menus and docks that take no SVG.
  find_program(PLANDOR_RSVG rsvg-convert)
  if(PLANDOR_RSVG)
    foreach(_size 16 24 32 48 64 128 256 512)
      set(_png "${_gen}/icons/${_size}x${_size}/${PLANDOR_APP_ID}.png")
      add_custom_command(OUTPUT "${_png}"
                         COMMAND "${CMAKE_COMMAND}" -E make_directory "${_gen}/icons/${_size}x${_size}"
                         COMMAND "${PLANDOR_RSVG}" -w ${_size} -h ${_size} -o "${_png}" "${_pkg}/${PLANDOR_APP_ID}.svg"
                         DEPENDS "${_pkg}/${PLANDOR_APP_ID}.svg" VERBATIM)
      list(APPEND _outputs "${_png}")
      install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
    endforeach()
  else()
    message(WARNING "rsvg-convert not found: the icon is installed as SVG only")
  endif()
endif()
add_custom_target(plandor_install_files ALL DEPENDS ${_outputs})

# The Debian package: plandor_<version>_<arch>.deb, its dependencies computed from the libraries
# the programs link (dpkg-shlibdeps), plus the Qt platform plugins the window program loads.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plandor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Plandor developers")
set(CPACK_PACKAGE_CONTACT "The Plandor developers <plandor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flat patterns of formed sheet-metal parts")
set(CPACK_PACKAGE_DESCRIPTION
    "Plandor develops the flat pattern of a formed sheet-metal part from a few
finished dimensions: regular and modified cones, cylinders, square-to-round
transitions, spiral conveyor flights and pipe intersections. It shows the
pattern, a shaded solid and the segments nested on a stock sheet, and writes
DXF, CDL, IGES and SVG files, full-size tiled PDF templates, data sheets,
dimension listings and layout files.
.
plandor-cli runs the same engine without a window, one job per call or a
batch of JSON jobs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/plandor/plandor")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET plandor)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(PLANDOR_BUILD_TESTS)
  add_test(NAME desktop_entry_validates
           COMMAND desktop-file-validate "${_pkg}/${PLANDOR_APP_ID}.desktop")
  add_test(NAME metainfo_validates
           COMMAND appstreamcli validate --no-net --pedantic "${_gen}/${PLANDOR_APP_ID}.metainfo.xml")
  # The printed manual: undamaged, every heading of the pages in order, every picture.
  if(TARGET plandor-manual-pdf)
    add_test(NAME manual_pdf COMMAND "${PROJECT_SOURCE_DIR}/tests/install/manual_pdf_test.py" "${_manual}"
                                     "${PROJECT_SOURCE_DIR}/docs/manual")
  endif()
  add_test(NAME install_tree
           COMMAND "${PROJECT_SOURCE_DIR}/tests/install/install_tree_test.sh" "${CMAKE_COMMAND}" "${PROJECT_BINARY_DIR}"
                   "${PROJECT_VERSION}")
  # Making and checking the package takes the install above plus dpkg-shlibdeps and lintian; it
  # says nothing a sanitizer build would add to.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME package_lintian
             COMMAND "${PROJECT_SOURCE_DIR}/tests/install/package_test.sh" "${PROJECT_BINARY_DIR}")
    set_tests_properties(package_lintian PROPERTIES TIMEOUT 600)
  endif()
endif()
