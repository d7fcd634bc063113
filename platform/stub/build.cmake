# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the stub backend needs of the build: nothing. It carries no pictures or icons, as
# it shows none.

# Called from resources/, with ASSETS the list of its files.
function(kestrava_carry_assets)
endfunction()
