import { createFileRoute } from '@tanstack/react-router'
import { PreferencesStart } from '@/features/preferences/PreferencesStart'

export const Route = createFileRoute('/')({
  component: PreferencesStart,
})
