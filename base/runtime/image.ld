/* The layout of a UEFI image. Sections are page-aligned, as PE wants them; .bss is part of .data. */
ENTRY(_start)

SECTIONS {
    . = 0;
    ImageBase = .;

    /* First, so that the resource tree can give its leaf's address as a constant. */
    . = 0x1000;
    .rsrc : { KEEP(*(.rsrc)) }

    .text : ALIGN(4096) { *(.text .text.*) *(.plt .plt.*) }
    .rodata : ALIGN(4096) { *(.rodata .rodata.*) }
    .data : ALIGN(4096) {
        ConstructorsBegin = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
        ConstructorsEnd = .;
        *(.got .got.* .data .data.* .bss .bss.* COMMON)
    }
    .rela : ALIGN(4096) {
        RelocationsBegin = .;
        *(.rela.*)
        RelocationsEnd = .;
    }

    /* The image relocates itself, but a loader only moves an image that has a PE relocation block: one that does nothing. */
    .reloc : ALIGN(4096) { LONG(0) LONG(12) LONG(0) }

    .dynamic : ALIGN(4096) { *(.dynamic) }
    /DISCARD/ : { *(.eh_frame .note.* .comment .fini_array) }
}
