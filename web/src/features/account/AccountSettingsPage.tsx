import {
  LanguageSkillIcon,
  Mail01Icon,
  Notification01Icon,
  PaintBoardIcon,
  PencilEdit01Icon,
  Camera01Icon,
  UserIcon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useQuery, useQueryClient } from '@tanstack/react-query'
import { useTheme } from 'next-themes'
import { useState, type ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Button } from '@/components/ui/button'
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from '@/components/ui/card'
import { Checkbox } from '@/components/ui/checkbox'
import { Input } from '@/components/ui/input'
import { InputGroup, InputGroupAddon, InputGroupInput, InputGroupText } from '@/components/ui/input-group'
import { Label } from '@/components/ui/label'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { Separator } from '@/components/ui/separator'
import type { Profile } from '@/entities/profile/profile'
import { refreshProfileReads, userProfileQuery } from '@/entities/profile/profile-queries'
import { errorMessage } from '@/lib/error-message'
import type { LanguageCode } from '@/lib/languages'
import { avatarAddress } from '@/lib/storage-address'
import { useAuthStore } from '@/stores/auth-store'
import { useLanguageStore } from '@/stores/language-store'
import { AvatarUploadDialog } from './AvatarUploadDialog'
import { ColorThemePicker } from './ColorThemePicker'
import { saveProfile } from './account-profile'
import { useUserLanguageSync } from './useUserLanguageSync'
import { validateUsername } from './username-rule'

const LANGUAGE_OPTIONS: readonly LanguageCode[] = ['en', 'fr', 'ar']

const localPart = (email: string | undefined) => email?.split('@')[0] ?? ''

interface AccountSettingsPageProps {
  /** Rows the notifications card shows first (the desktop switch, from the notifications area). */
  notificationRows?: ReactNode
  /** The keyboard shortcuts card, from the shortcut settings area. */
  shortcutSettings?: ReactNode
}

export function AccountSettingsPage({ notificationRows, shortcutSettings }: AccountSettingsPageProps) {
  const { t } = useTranslation()
  const user = useAuthStore((state) => state.user)
  const profile = useQuery(userProfileQuery(user?.id))
  const [resets, setResets] = useState(0)

  if (profile.isPending) {
    return (
      <div className="flex min-h-[400px] items-center justify-center text-muted-foreground">
        {t('account.loadingProfile')}
      </div>
    )
  }
  if (profile.error) console.error('Error fetching profile:', profile.error)

  const cancel = async () => {
    const reread = await profile.refetch()
    if (reread.error) console.error('Error reloading profile:', reread.error)
    setResets((count) => count + 1)
    toast.info(t('account.changesDiscarded'))
  }

  return (
    <div className="container mx-auto max-w-4xl space-y-6 px-4 py-8">
      <div>
        <h1 className="text-3xl font-bold">{t('account.title')}</h1>
        <p className="text-muted-foreground">{t('account.description')}</p>
      </div>
      <Separator />
      {profile.isError ? (
        <div
          role="alert"
          className="flex items-center justify-between gap-4 rounded-lg border border-destructive/40 p-4 text-sm"
        >
          <span className="text-destructive">
            {t('account.profileReadFailed')}: {errorMessage(profile.error)}
          </span>
          <Button type="button" variant="outline" size="sm" onClick={() => void profile.refetch()}>
            {t('account.retry')}
          </Button>
        </div>
      ) : null}
      <ProfileForm
        key={`${profile.dataUpdatedAt}-${resets}`}
        profile={profile.data}
        email={user?.email}
        userId={user?.id}
        // A profile that could not be read is never written over.
        canSave={!profile.isError && !!profile.data}
        onCancel={cancel}
        notificationRows={notificationRows}
        shortcutSettings={shortcutSettings}
      />
    </div>
  )
}

interface ProfileFormProps {
  profile: Profile | undefined
  email: string | undefined
  userId: string | undefined
  canSave: boolean
  onCancel: () => Promise<void>
  notificationRows: ReactNode
  shortcutSettings: ReactNode
}

function ProfileForm({
  profile,
  email,
  userId,
  canSave,
  onCancel,
  notificationRows,
  shortcutSettings,
}: ProfileFormProps) {
  const { t } = useTranslation()
  const cache = useQueryClient()
  const [fullName, setFullName] = useState(profile?.full_name || localPart(email))
  const [username, setUsername] = useState(profile?.username ?? '')
  const [usernameError, setUsernameError] = useState<string | null>(null)
  const [avatarUrl, setAvatarUrl] = useState(avatarAddress(profile?.avatar_url))
  const [avatarOpen, setAvatarOpen] = useState(false)
  const [saving, setSaving] = useState(false)

  const changeUsername = (value: string) => {
    setUsername(value)
    const error = validateUsername(value)
    setUsernameError(error ? t(error) : null)
  }

  const save = async () => {
    if (!userId) {
      toast.error(t('account.userNotAuthenticated'))
      return
    }
    const invalid = validateUsername(username)
    if (invalid) {
      setUsernameError(t(invalid))
      toast.error(t(invalid))
      return
    }
    setSaving(true)
    try {
      await saveProfile(userId, { full_name: fullName, username: username || null })
      toast.success(t('account.accountSaved'))
      refreshProfileReads(cache)
    } catch (error) {
      if ((error as { code?: unknown }).code === '23505') {
        setUsernameError(t('account.usernameTaken'))
        toast.error(t('account.usernameTaken'))
      } else {
        console.error('Error saving profile:', error)
        toast.error(t('account.accountSaveFailed'), { description: errorMessage(error) || undefined })
      }
    } finally {
      setSaving(false)
    }
  }

  return (
    <>
      <Card>
        <CardHeader>
          <CardTitle className="flex items-center gap-2">
            <HugeiconsIcon icon={UserIcon} className="size-5" />
            {t('account.profileInfo')}
          </CardTitle>
          <CardDescription>{t('account.profileInfoDescription')}</CardDescription>
        </CardHeader>
        <CardContent className="space-y-6">
          <div className="flex items-center gap-4">
            <div className="group relative">
              <Avatar className="size-20">
                {avatarUrl ? <AvatarImage src={avatarUrl} alt={fullName} /> : null}
                <AvatarFallback className="text-xl">{fullName.slice(0, 2).toUpperCase()}</AvatarFallback>
              </Avatar>
              <button
                type="button"
                aria-label={t('common.edit')}
                onClick={() => setAvatarOpen(true)}
                disabled={!userId}
                className="absolute inset-0 flex items-center justify-center rounded-full bg-black/50 opacity-0 transition-opacity group-hover:opacity-100"
              >
                <HugeiconsIcon icon={Camera01Icon} className="size-6 text-white" />
              </button>
              <button
                type="button"
                aria-label={t('common.edit')}
                onClick={() => setAvatarOpen(true)}
                disabled={!userId}
                className="absolute -end-1 -top-1 flex size-7 items-center justify-center rounded-full bg-primary text-primary-foreground shadow"
              >
                <HugeiconsIcon icon={PencilEdit01Icon} className="size-3.5" />
              </button>
            </div>
            <div>
              <p className="font-medium">{t('account.profilePhoto')}</p>
              <p className="text-sm text-muted-foreground">{t('account.profilePhotoHint')}</p>
            </div>
          </div>
          {userId ? (
            <AvatarUploadDialog
              open={avatarOpen}
              onOpenChange={setAvatarOpen}
              userId={userId}
              currentUrl={avatarUrl}
              onSuccess={(url) => {
                setAvatarUrl(url)
                refreshProfileReads(cache)
              }}
            />
          ) : null}
          <Separator />
          <div className="space-y-2">
            <Label htmlFor="fullName">{t('account.fullName')}</Label>
            <InputGroup>
              <InputGroupAddon>
                <HugeiconsIcon icon={UserIcon} />
              </InputGroupAddon>
              <InputGroupInput
                id="fullName"
                value={fullName}
                placeholder={t('account.fullNamePlaceholder')}
                onChange={(event) => setFullName(event.target.value)}
              />
            </InputGroup>
          </div>
          <div className="space-y-2">
            <Label htmlFor="username">{t('account.username')}</Label>
            <InputGroup>
              <InputGroupAddon>
                <InputGroupText>@</InputGroupText>
              </InputGroupAddon>
              <InputGroupInput
                id="username"
                value={username}
                placeholder={t('account.usernamePlaceholder')}
                aria-invalid={usernameError ? true : undefined}
                aria-describedby="username-hint"
                onChange={(event) => changeUsername(event.target.value)}
              />
            </InputGroup>
            {usernameError ? (
              <p className="text-sm text-destructive" data-testid="username-error">
                {usernameError}
              </p>
            ) : null}
            <p id="username-hint" className="text-xs text-muted-foreground">
              {t('account.usernameHint')}
            </p>
          </div>
          <div className="space-y-2">
            <Label htmlFor="email">
              <HugeiconsIcon icon={Mail01Icon} className="size-4" />
              {t('account.emailAddress')}
            </Label>
            <Input id="email" type="email" value={email ?? ''} disabled className="bg-muted" />
            <p className="text-xs text-muted-foreground">{t('account.emailHint')}</p>
          </div>
        </CardContent>
      </Card>

      <PreferencesCard />

      <Card>
        <CardHeader>
          <CardTitle className="flex items-center gap-2">
            <HugeiconsIcon icon={Notification01Icon} className="size-5" />
            {t('account.notifications')}
          </CardTitle>
          <CardDescription>{t('account.notificationsDescription')}</CardDescription>
        </CardHeader>
        <CardContent className="space-y-4">
          {notificationRows}
          <CheckRow id="email-notifications" label={t('account.emailNotifications')}>
            {t('account.emailNotificationsDescription')}
          </CheckRow>
          <Separator />
          <CheckRow id="task-reminders" label={t('account.taskReminders')}>
            {t('account.taskRemindersDescription')}
          </CheckRow>
        </CardContent>
      </Card>

      {shortcutSettings}

      <div className="flex justify-end gap-3">
        <Button type="button" variant="outline" disabled={saving} onClick={() => void onCancel()}>
          {t('common.cancel')}
        </Button>
        <Button type="button" disabled={saving || !canSave} onClick={() => void save()}>
          {t(saving ? 'common.saving' : 'common.saveChanges')}
        </Button>
      </div>
    </>
  )
}

/** A switch kept nowhere: checked on every visit, as nothing sends such mail. */
function CheckRow({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-4">
      <div className="space-y-1">
        <Label htmlFor={id}>{label}</Label>
        <p className="text-sm text-muted-foreground">{children}</p>
      </div>
      <Checkbox id={id} defaultChecked />
    </div>
  )
}

function PreferencesCard() {
  const { t } = useTranslation()
  const { theme, setTheme } = useTheme()
  const language = useLanguageStore((state) => state.language)
  const { updateLanguage, isSaving } = useUserLanguageSync()
  return (
    <Card>
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={PaintBoardIcon} className="size-5" />
          {t('account.preferences')}
        </CardTitle>
        <CardDescription>{t('account.preferencesDescription')}</CardDescription>
      </CardHeader>
      <CardContent className="space-y-6">
        <ColorThemePicker />
        <div className="space-y-2">
          <Label htmlFor="theme">{t('account.theme')}</Label>
          <Select value={theme ?? 'system'} onValueChange={setTheme}>
            <SelectTrigger id="theme" className="w-full sm:w-64">
              <SelectValue placeholder={t('account.selectTheme')} />
            </SelectTrigger>
            <SelectContent>
              <SelectItem value="system">{t('account.themeSystem')}</SelectItem>
              <SelectItem value="light">{t('account.themeLight')}</SelectItem>
              <SelectItem value="dark">{t('account.themeDark')}</SelectItem>
            </SelectContent>
          </Select>
        </div>
        <div className="space-y-2">
          <Label htmlFor="language">
            <HugeiconsIcon icon={LanguageSkillIcon} className="size-4" />
            {t('account.language')}
          </Label>
          <Select
            value={language}
            onValueChange={(code) => updateLanguage(code as LanguageCode)}
            disabled={isSaving}
          >
            <SelectTrigger id="language" className="w-full sm:w-64">
              <SelectValue placeholder={t('account.selectLanguage')} />
            </SelectTrigger>
            <SelectContent>
              {LANGUAGE_OPTIONS.map((code) => (
                <SelectItem key={code} value={code}>
                  {t(`languages.${code}Native`)} ({t(`languages.${code}`)})
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
          <p className="text-xs text-muted-foreground">{t('account.languageHint')}</p>
        </div>
      </CardContent>
    </Card>
  )
}
