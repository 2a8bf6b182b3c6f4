/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_BACKEND_URL?: string
  readonly VITE_PUBLISHABLE_KEY?: string
  /** The web app's public address, which copied invite links carry. */
  readonly VITE_PUBLIC_WEB_URL?: string
  /** "1" only in the board benchmark's build, which counts card renders. */
  readonly VITE_BOARD_BENCH?: string
}

interface ImportMeta {
  readonly env: ImportMetaEnv
}
