// Fixed test ports; E2E_APP_PORT and E2E_KIT_PORT move them when two runs share a machine.

/** The built app (web/dist) served by `vite preview`; the suites' base address. */
export const APP_PORT = Number(process.env.E2E_APP_PORT ?? 4173)
export const APP_URL = `http://127.0.0.1:${APP_PORT}`

/** The UI kit test page, served from source by its own Vite config (never part of the app build). */
export const KIT_PORT = Number(process.env.E2E_KIT_PORT ?? 4174)
export const KIT_URL = `http://127.0.0.1:${KIT_PORT}/kit/index.html`
