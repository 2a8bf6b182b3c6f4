import { createLazyFileRoute } from '@tanstack/react-router'
import { PreferencesStart } from '@/features/preferences/PreferencesStart'

export const Route = createLazyFileRoute('/')({
  component: PreferencesStart,
})
