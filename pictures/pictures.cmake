# Every picture is drawn here as an SVG file and rendered at build time, by librsvg, to its exact
# pixel size; picturetool then writes the file format the window expects. Included from the
# directory of the library that carries the pictures as resources.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(PICTURE_SOURCES ${PROJECT_SOURCE_DIR}/pictures)
set(PICTURE_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${PICTURE_OUTPUT})

function(tarpen_render name width height)
    add_custom_command(
        OUTPUT ${PICTURE_OUTPUT}/${name}.png
        COMMAND ${RSVG_CONVERT} -w ${width} -h ${height} -o ${PICTURE_OUTPUT}/${name}.png
                ${PICTURE_SOURCES}/${name}.svg
        DEPENDS ${PICTURE_SOURCES}/${name}.svg
        COMMENT "Rendering picture ${name}"
        VERBATIM)
endfunction()

# tarpen_picture(<name> <bmp|jpeg> <extension> <width> <height>)
function(tarpen_picture name format extension width height)
    tarpen_render(${name} ${width} ${height})
    add_custom_command(
        OUTPUT ${PICTURE_OUTPUT}/${name}.${extension}
        COMMAND picturetool ${format} ${PICTURE_OUTPUT}/${name}.png
                ${PICTURE_OUTPUT}/${name}.${extension} ${width} ${height}
        DEPENDS picturetool ${PICTURE_OUTPUT}/${name}.png
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TARPEN_PICTURES ${PICTURE_OUTPUT}/${name}.${extension})
endfunction()

tarpen_picture(form0-cover jpeg jpg 200 323)
tarpen_picture(form1-calendar bmp bmp 300 245)
tarpen_picture(form2-bear bmp bmp 384 400)
tarpen_picture(form3-kolobok bmp bmp 522 497)
tarpen_picture(form5-question-mark bmp bmp 450 450)
tarpen_picture(form6-portrait bmp bmp 533 800)
tarpen_picture(form7-performer bmp bmp 600 432)
tarpen_picture(form8-notes bmp bmp 381 500)
tarpen_picture(form9-books bmp bmp 640 480)
tarpen_picture(form10-triangle bmp bmp 339 400)
tarpen_picture(form11-balls bmp bmp 800 600)
tarpen_picture(form12-dog bmp bmp 800 600)

tarpen_render(icon-32 32 32)
tarpen_render(icon-16 16 16)
set(TARPEN_ICON ${PICTURE_OUTPUT}/tarpen0.ico)
add_custom_command(
    OUTPUT ${TARPEN_ICON}
    COMMAND picturetool ico ${TARPEN_ICON} ${PICTURE_OUTPUT}/icon-32.png ${PICTURE_OUTPUT}/icon-16.png
    DEPENDS picturetool ${PICTURE_OUTPUT}/icon-32.png ${PICTURE_OUTPUT}/icon-16.png
    VERBATIM)

# Stored as they are, so that a screen of another resolution than 96 dpi reads its picture where
# the program's data lies, with no unpacked copy.
get_property(TARPEN_PICTURE_FILES GLOBAL PROPERTY TARPEN_PICTURES)
qt_add_resources(tarpen_screens "pictures"
    PREFIX "/pictures" BASE ${PICTURE_OUTPUT} OPTIONS --no-compress FILES ${TARPEN_PICTURE_FILES})

# Each picture as its view shows it at 96 dpi, scaled once here by the game's own code and stored
# as it is, so that a window paints it where the program's data lies.
set(SHOWN_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/shown)
file(MAKE_DIRECTORY ${SHOWN_OUTPUT})
set(TARPEN_SHOWN_FILES)
foreach(picture ${TARPEN_PICTURE_FILES})
    get_filename_component(name ${picture} NAME_WE)
    list(APPEND TARPEN_SHOWN_FILES ${SHOWN_OUTPUT}/${name}.pixels)
endforeach()
add_custom_command(
    OUTPUT ${TARPEN_SHOWN_FILES}
    COMMAND picturetool shown ${PICTURE_OUTPUT} ${SHOWN_OUTPUT}
    DEPENDS picturetool ${TARPEN_PICTURE_FILES}
    COMMENT "Scaling the pictures to their views"
    VERBATIM)
qt_add_resources(tarpen_screens "shown"
    PREFIX "/shown" BASE ${SHOWN_OUTPUT} OPTIONS --no-compress FILES ${TARPEN_SHOWN_FILES})
qt_add_resources(tarpen_screens "icons"
    PREFIX "/icons" BASE ${PICTURE_OUTPUT} FILES ${TARPEN_ICON})

# The bold sans serif that stands in where the windows' own font is missing (Debian's
# fonts-paratype: PT Sans Bold and Bold Italic).
find_file(PT_SANS_BOLD PTS75F.ttf PATHS /usr/share/fonts/truetype/paratype REQUIRED NO_DEFAULT_PATH)
find_file(PT_SANS_BOLD_ITALIC PTS76F.ttf PATHS /usr/share/fonts/truetype/paratype REQUIRED NO_DEFAULT_PATH)
get_filename_component(PT_SANS_DIR ${PT_SANS_BOLD} DIRECTORY)
qt_add_resources(tarpen_screens "fonts"
    PREFIX "/fonts" BASE ${PT_SANS_DIR} FILES ${PT_SANS_BOLD} ${PT_SANS_BOLD_ITALIC})

# Where the version record's check finds the icon, and the benchmarks' hand-written window its
# picture.
set(TARPEN_ICON_FILE ${TARPEN_ICON} CACHE INTERNAL "")
set(TARPEN_PICTURE_DIR ${PICTURE_OUTPUT} CACHE INTERNAL "")
