# One interface target that carries the language level, warnings and floating-point rules
# of every target in the project.
add_library(settings_options INTERFACE)
target_compile_features(settings_options INTERFACE cxx_std_20)
target_compile_options(settings_options INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor
    # The highlight ring's blended colours must come out the same on every machine, to the last
    # bit, as the pixel tests compare them: fused multiply-add would change the last bits.
    -ffp-contract=off)
target_compile_definitions(settings_options INTERFACE QT_NO_CAST_FROM_ASCII)

if(ASAN)
    target_compile_options(settings_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(settings_options INTERFACE -fsanitize=address,undefined)
endif()
