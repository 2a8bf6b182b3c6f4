// Build-time settings. The defaults point at the local development backend; production builds pass
// their own values. The publishable key is public by design (it only identifies the project).
export const BACKEND_URL: string = import.meta.env.VITE_BACKEND_URL || 'http://127.0.0.1:54321'
export const PUBLISHABLE_KEY: string =
  import.meta.env.VITE_PUBLISHABLE_KEY || 'sb_publishable_tarmelo_local_development_00001'
