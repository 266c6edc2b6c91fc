# Install rules and the Debian package. Everything of the program goes into
# one private folder, /usr/lib/clinora, found through $ORIGIN; /usr/bin/clinora
# points at the program there.

install(FILES ${PROJECT_SOURCE_DIR}/packaging/instalacion.ini DESTINATION ${CLINORA_INSTALL_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${CLINORA_INSTALL_DIR}/Clinora \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/clinora\" SYMBOLIC)
  file(CREATE_LINK ../${CLINORA_INSTALL_DIR}/servercopy \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/servercopy\" SYMBOLIC)
  file(CREATE_LINK ../${CLINORA_INSTALL_DIR}/databackup \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/databackup\" SYMBOLIC)
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/clinora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.example.clinora.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/clinora.lintian-overrides DESTINATION share/lintian/overrides
        RENAME clinora)
if(CLINORA_TESTS)
  # What software centres read of the program must pass their validator.
  add_test(NAME packaging.metainfo COMMAND appstreamcli validate --no-net --pedantic
                                           ${PROJECT_SOURCE_DIR}/packaging/com.example.clinora.metainfo.xml)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/clinora.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/clinora-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME clinora.png)
endforeach()

# Debian wants the changelog and the manual page compressed, reproducibly.
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${_pkg}/changelog.gz ${_pkg}/clinora.1.gz ${_pkg}/servercopy.1.gz ${_pkg}/databackup.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}
  COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/changelog' > '${_pkg}/changelog.gz'"
  COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/clinora.1' > '${_pkg}/clinora.1.gz'"
  COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/servercopy.1' > '${_pkg}/servercopy.1.gz'"
  COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/databackup.1' > '${_pkg}/databackup.1.gz'"
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_SOURCE_DIR}/packaging/clinora.1
          ${PROJECT_SOURCE_DIR}/packaging/servercopy.1 ${PROJECT_SOURCE_DIR}/packaging/databackup.1
  VERBATIM)
add_custom_target(clinora_packaging ALL DEPENDS ${_pkg}/changelog.gz ${_pkg}/clinora.1.gz ${_pkg}/servercopy.1.gz
                                                ${_pkg}/databackup.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_pkg}/changelog.gz DESTINATION share/doc/clinora)
install(FILES ${_pkg}/clinora.1.gz ${_pkg}/servercopy.1.gz ${_pkg}/databackup.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clinora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Clinora)
set(CPACK_PACKAGE_CONTACT "Clinora <soporte@clinora.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "business suite for clinics and medical practices")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Clinora runs the front desk and the back office of a clinic that also sells\n goods: patients and clinical history, appointments, invoicing with fee scales\n and fiscal printers, payments, cash box and banks, purchases, stock,\n receivables and payables, reports and batch processes. Its windows are in\n Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are found beside the program, not in the system's folders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# What no library link names: the windowing plugins, the plugins that draw
# the windows' own SVG pictures, the fonts of the reports. libcurl, libpq,
# libqpdf, libxlsxwriter and libzip are loaded at the first mail, server
# connection, PDF, workbook and document package, not linked: shlibdeps does
# not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, fonts-dejavu-core, fonts-liberation, libcurl4, libpq5, libqpdf29, libxlsxwriter4, libzip4")
# databackup runs pg_dump and pg_restore for a data server; the windows open
# files with xdg-open and fill workbooks and documents in the office suite
# (/usr/bin/soffice; its mail merge reads data sources through Base, its
# spelling check the Spanish dictionary), each saying so when it is not there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, gstreamer1.0-plugins-good, postgresql-client, xdg-utils, libreoffice-calc, libreoffice-writer, libreoffice-base, hunspell-es"
)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
