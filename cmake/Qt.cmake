# Qt for the targets that have windows, and only for them: a target becomes a Qt
# target through taveric_qt_target(), which links Qt Widgets, runs moc on that
# target alone and gives it the one precompiled header all Qt targets share.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)

# The shared precompiled header is built once, in this small library, and reused
# by every Qt target. A reused header only helps when it was compiled with the
# consumer's flags: the global options (sanitizers, -fPIC, visibility, standard)
# reach every target alike, and Qt's own -fPIC and QT_*_LIB definitions come with
# Qt6::Widgets here as they do there. Definitions the header never reads (a test's
# QT_TESTLIB_LIB, TAVERIC_BIN_DIR) do not matter to GCC or clang; a real
# mismatch shows as an -Winvalid-pch warning. ccache caches these compilations
# with the sloppiness the compiler launcher sets (Toolchain.cmake).
# The widgets the windows of the suite are made of, rather than all of QtWidgets:
# the whole module makes the header two thirds larger, and every Qt source pays
# for loading it. Sources that need more (printing, rarer widgets) include it.
set(TAVERIC_QT_PCH_HEADERS
  <QtCore/QString>
  <QtCore/QTimer>
  <QtGui/QAction>
  <QtGui/QKeyEvent>
  <QtGui/QPainter>
  <QtWidgets/QApplication>
  <QtWidgets/QMainWindow>
  <QtWidgets/QMdiArea>
  <QtWidgets/QMdiSubWindow>
  <QtWidgets/QDockWidget>
  <QtWidgets/QToolBar>
  <QtWidgets/QMenuBar>
  <QtWidgets/QMenu>
  <QtWidgets/QStatusBar>
  <QtWidgets/QDialog>
  <QtWidgets/QDialogButtonBox>
  <QtWidgets/QMessageBox>
  <QtWidgets/QFileDialog>
  <QtWidgets/QBoxLayout>
  <QtWidgets/QGridLayout>
  <QtWidgets/QLabel>
  <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton>
  <QtWidgets/QCheckBox>
  <QtWidgets/QRadioButton>
  <QtWidgets/QComboBox>
  <QtWidgets/QSpinBox>
  <QtWidgets/QGroupBox>
  <QtWidgets/QTabWidget>
  <QtWidgets/QTableWidget>
  <QtWidgets/QTreeWidget>
  <QtWidgets/QListWidget>
  <QtWidgets/QHeaderView>
  <QtWidgets/QProgressBar>
  <string>
  <string_view>
  <vector>
  <memory>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/taveric_qt_pch/taveric_qt_pch.cpp
  CONTENT "// The translation unit that carries the shared Qt precompiled header.\n")
# Built when a Qt target needs it, and only then.
add_library(taveric_qt_pch STATIC EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/taveric_qt_pch/taveric_qt_pch.cpp)
target_link_libraries(taveric_qt_pch PUBLIC Qt6::Widgets)
target_precompile_headers(taveric_qt_pch PRIVATE ${TAVERIC_QT_PCH_HEADERS})

# taveric_qt_target(target): links Qt6::Widgets (PUBLIC: headers of Qt targets
# name Qt types), turns moc on for this target and reuses the shared header (a
# test, made by taveric_gtest, reuses the Qt tests' header, which adds
# googletest, and is labelled `drawing`).
# Use the keyword form of target_link_libraries (PUBLIC/PRIVATE) on Qt targets,
# and give them no definitions that Qt's headers read (QT_NO_KEYWORDS...): the
# shared header would no longer fit them.
function(taveric_qt_target target)
  target_link_libraries(${target} PUBLIC Qt6::Widgets)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  # Loading the shared header costs a unit 5 to 9 s of processor time under the
  # sanitizers with GCC (0.3 s with clang, whose header carries its template
  # instances). moc's unit of a target without QObject classes (most of ours) is
  # empty, and that of the others includes little more than the header would
  # give it, so it goes without.
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  get_target_property(test ${target} TAVERIC_TEST)
  if(test)
    target_precompile_headers(${target} REUSE_FROM taveric_qt_test_pch)
    # A Qt test draws widgets and pages whose texts depend on the fonts the
    # machine resolves: CI runs these again under other font configurations.
    set_property(TARGET ${target} APPEND PROPERTY TAVERIC_TEST_LABELS drawing)
  else()
    target_precompile_headers(${target} REUSE_FROM taveric_qt_pch)
  endif()
endfunction()
